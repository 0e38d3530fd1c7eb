#pragma once

#include <vector>

#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

class Cell;
class FlipboardComponent;
class Gamelogic;
class LayerInstance;

// Exchanges the contents of every flipboard with those of its mirror image, once after each move.
class FlipboardControl final : public IEventListener {
public:
    explicit FlipboardControl(Gamelogic& gamelogic);
    void Dispose();

    // Takes effect when the board has been filled.
    void RegisterFlipboard(FlipboardComponent* flipboard);
    void OnEvent(const Event& event) override;

private:
    // The cells of the two sides, index for index, with the origins first.
    struct Group {
        std::vector<FlipboardComponent*> cells;
        std::vector<FlipboardComponent*> mirrors;
    };

    bool IsOnBoard(const FlipboardComponent* flipboard) const;
    void InitFlipboards();
    void AddCells(Group& group, const std::vector<FlipboardComponent*>& flipboards);
    void AddMirror(Group& group, FlipboardComponent* extent);
    void AssignVisualGroup(const Group& group, int index);
    void Flip();
    void FlipCells(Cell* first, Cell* second);
    void FlipTiles(Cell* from, Cell* to);
    void FlipLayers(const std::vector<LayerInstance*>& layers, const Cell* from, Cell* to);
    void FlipEffect(const FlipboardComponent* flipboard);
    bool CanFlip(const LayerInstance* layer) const;

    Gamelogic& m_gamelogic;
    int m_movesMadeFlag = 0;                        // The move count at the last flip.
    std::vector<FlipboardComponent*> m_flipboards;  // Registered, and not in a group yet.
    std::vector<Group> m_groups;
};

}  // namespace quillby::rules
