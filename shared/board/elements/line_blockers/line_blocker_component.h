#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "shared/board/elements/game_component.h"
#include "shared/config/board/point.h"
#include "shared/config/board/primitive_hashtable.h"

namespace quillby::rules {

class GridControl;

// What stopped a line, and the last cell of the line before it.
struct LineBlockingCell {
    Cell* blockingCell = nullptr;
    Cell* from = nullptr;
};

// A tile that projects a line of tiles in one direction, as far as the first obstacle.
class LineBlockerComponent final : public GameComponent {
public:
    // "up", "down" or "left"; any other text is to the right.
    static Point ParseDirection(std::string_view text);

    ComponentType GetComponentType() const override { return ComponentType::LineBlocker; }
    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void OnCreated(Gamelogic* gamelogic) override;
    void OnDamaged(Gamelogic& gamelogic, int damageSourceId) override;
    void Silence(Gamelogic& gamelogic) override;

    void EditorInit(Grid& grid) override;
    bool EditorUpdate(Grid& grid, std::vector<Override>& instanceOverrides) override;
    // A click turns the blocker clockwise.
    bool EditorInput(Grid& grid, EditorInputType inputType) override;

    // The lower number projects first.
    int Priority() const { return m_priority; }
    Point Direction() const { return m_direction; }
    // Lays the line anew if its length has changed; with `giveScore`, what stopped it takes a hit.
    void UpdateLine(GridControl& gridControl, std::span<Cell* const> line, bool giveScore,
                    const std::optional<LineBlockingCell>& blockingCell);

private:
    void ClearLine(GridControl& gridControl);
    void HitBlocker(GridControl& gridControl, const LineBlockingCell& blocking) const;

    Gamelogic* m_gamelogic = nullptr;
    std::vector<TileInstance*> m_line;
    std::optional<PrimitiveHashtable> m_config;  // Kept until the view has been told.
    int m_priority = 0;
    Point m_direction = {1, 0};
    bool m_editorClickInvoked = false;
};

}  // namespace quillby::rules
