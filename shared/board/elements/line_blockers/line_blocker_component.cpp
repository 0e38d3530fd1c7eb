/*
 * Projects a line of tiles from a blocker and strikes what stops it. LineBlockerControl holds the
 * registered blockers; UpdateLine is given the cells the line should cover, replaces the old line
 * tiles and passes the blocking cell on to HitBlocker. m_line records the tiles placed, and
 * Silence removes them when the blocker goes. In the level editor the component instead keeps its
 * direction and priority in step with the overrides.
 */
#include "shared/board/elements/line_blockers/line_blocker_component.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "shared/board/elements/element_support.h"
#include "shared/board/elements/line_blockers/line_blocker_control.h"
#include "shared/board/features/walls.h"
#include "shared/board/grid.h"
#include "shared/board/tile_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

constexpr std::string_view DIRECTION = "direction";
constexpr std::string_view PRIORITY = "priority";

// The name of the next direction clockwise.
std::string ToggleDirection(Point direction) {
    if (direction.x != 0) return direction.x < 0 ? "up" : "down";
    return direction.y > 0 ? "right" : "left";
}

}  // namespace

Point LineBlockerComponent::ParseDirection(std::string_view text) {
    if (text == "up") return {0, 1};
    if (text == "down") return {0, -1};
    // Any other text, the empty one included, means right.
    return {text == "left" ? -1 : 1, 0};
}

void LineBlockerComponent::SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable& config) {
    if (config.Has(DIRECTION)) m_direction = ParseDirection(config.GetString(DIRECTION));
    if (config.Has(PRIORITY)) m_priority = config.GetInt(PRIORITY);
    // The settings are kept whole for OnCreated to report.
    m_config = config;
}

void LineBlockerComponent::OnCreated(Gamelogic* gamelogic) {
    if (!gamelogic) return;
    m_gamelogic = gamelogic;
    gamelogic->GridControl().LineBlockerControl().RegisterLineBlocker(this);
    ReportConfigOnce(*gamelogic, Parent()->Id(), m_config);
}

void LineBlockerComponent::OnDamaged(Gamelogic& gamelogic, int) {
    // Damage that the blocker survives leaves its line standing. Silence may run again from
    // Dispose, when m_line is already empty.
    if (Parent()->IsDestroyed()) Silence(gamelogic);
}

void LineBlockerComponent::Silence(Gamelogic& gamelogic) {
    // A grid that is being left is cleared whole, lines and all.
    if (!gamelogic.GridControl().IsLoadingGrid()) ClearLine(gamelogic.GridControl());
    gamelogic.GridControl().LineBlockerControl().UnregisterLineBlocker(this);
}

void LineBlockerComponent::UpdateLine(GridControl& gridControl, std::span<Cell* const> line, bool giveScore,
                                      const std::optional<LineBlockingCell>& blockingCell) {
    // Only the lengths are compared: going from 3 cells to 5 removes three tiles and places five,
    // but 3 to 3 changes nothing, reports nothing and hits nothing.
    if (line.size() == m_line.size()) return;
    ClearLine(gridControl);
    for (Cell* cell : line)
        m_line.push_back(DestroyAndReplaceTile(gridControl, cell, TileType::LineBlockerLine, giveScore));

    // An empty line ends at the blocker itself.
    const Point end = line.empty() ? Parent()->Position() : line.back()->Position();
    m_gamelogic->GridActionHandler().LineBlockerHit(Parent()->Id(), end, giveScore);
    m_gamelogic->GridActionHandler().EndAction();
    if (blockingCell && giveScore) HitBlocker(gridControl, *blockingCell);
}

void LineBlockerComponent::ClearLine(GridControl& gridControl) {
    // The list is emptied before the first tile is destroyed, so a nested call finds nothing left
    // to clear.
    for (TileInstance* tile : std::exchange(m_line, {})) {
        // A line tile that has since been replaced on its cell is passed over, and the newcomer
        // stays.
        if (tile->Cell() && tile->Cell()->Tile() == tile) gridControl.DestroyTile(tile, false);
    }
}

void LineBlockerComponent::HitBlocker(GridControl& gridControl, const LineBlockingCell& blocking) const {
    const auto& [cell, from] = blocking;
    TileInstance* tile = cell->Tile();
    // What stands first in the way takes the hit: a wall between the two cells, then the tile,
    // then the cell's next layer. Another line blocker, or a tile that is detectable or
    // indestructible for now, lets the hit through to the layer.
    if (LayerInstance* wall = Walls::GetWallBetween(from, cell)) {
        gridControl.DamageWall(wall, from, Parent()->Id());
    } else if (HasLiveTileToHit(cell) && tile->Type() != TileType::LineBlocker && !tile->temporarilyIndestructible &&
               !tile->IsDetectable()) {
        gridControl.DamageTile(tile, true, Parent()->Id());
    } else {
        DamageNextLayer(gridControl, cell, Parent()->Id());
    }
}

// A new blocker projects after all the others.
void LineBlockerComponent::EditorInit(Grid& grid) {
    if (m_priority >= 1) return;
    int highest = 0;
    for (const Cell* cell : grid.Cells()) {
        const auto* other = cell && cell->Tile() ? cell->Tile()->GetComponent<LineBlockerComponent>() : nullptr;
        if (other) highest = std::max(highest, other->m_priority);
    }
    // Priorities start at 1, and anything lower counts as unset. Beside blockers with 1 and 3 a
    // new one gets 4; on a board with none it gets 1.
    m_priority = highest + 1;
}

bool LineBlockerComponent::EditorUpdate(Grid&, std::vector<Override>& instanceOverrides) {
    const std::string* priority = ReadOverride(instanceOverrides, PRIORITY);
    const bool lacksPriority = !priority;
    if (lacksPriority) {
        WriteOverride(instanceOverrides, PRIORITY, std::to_string(m_priority));
    } else {
        // The override wins over the member, but text that is not a number leaves the member as it
        // is.
        m_priority = ParseNumber<int>(*priority).value_or(m_priority);
    }

    // Read after the priority is written, since adding an override may move the stored strings.
    const std::string* direction = ReadOverride(instanceOverrides, DIRECTION);
    m_direction = ParseDirection(direction ? *direction : "");
    if (!std::exchange(m_editorClickInvoked, false)) return lacksPriority;
    // Without a direction override the blocker points right, so the first click writes "down".
    const std::string turned = ToggleDirection(m_direction);
    m_direction = ParseDirection(turned);
    WriteOverride(instanceOverrides, DIRECTION, turned);
    return true;
}

bool LineBlockerComponent::EditorInput(Grid&, EditorInputType inputType) {
    m_editorClickInvoked = inputType == EditorInputType::Click;
    return m_editorClickInvoked;
}

}  // namespace quillby::rules
