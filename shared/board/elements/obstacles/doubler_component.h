#pragma once

#include <map>

#include "shared/board/elements/game_component.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

class GridObjectModifier;

// A layer on which a tile counts twice for its objective, for as long as it stands there.
class DoublerComponent final : public GameComponent, public IEventListener {
public:
    ComponentType GetComponentType() const override { return ComponentType::Doubler; }
    void OnCreated(Gamelogic* gamelogic) override;
    void OnMovedToCell(Cell* cell, bool evaluationMove) override;
    bool HearsMoves() const override { return true; }
    void Silence(Gamelogic& gamelogic) override;
    void OnEvent(const Event& event) override;

private:
    void AddTile(TileInstance* tile);
    void RemoveTile(int tileId);
    void ClearEffects(int keptTileId = -1);

    Gamelogic* m_gamelogic = nullptr;
    Cell* m_currentCell = nullptr;
    std::map<int, GridObjectModifier*> m_modifiedTiles;  // By tile id.
};

}  // namespace quillby::rules
