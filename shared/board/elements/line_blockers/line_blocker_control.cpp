/*
 * Lays the lines of its registered blockers over the grid, anew as a whole at each update. An
 * update follows the first filling of the board, a blocker joining or leaving while in play, and
 * the end of a cascade if a remembered obstacle no longer blocks. One pass sorts the blockers,
 * reserves their cells and projects line after line, each line's cells being closed to the next.
 * What stopped the lines is kept in m_blockingCells for the check at the end of the next cascade.
 */
#include "shared/board/elements/line_blockers/line_blocker_control.h"

#include <algorithm>

#include "shared/board/boosters/booster_component.h"
#include "shared/board/features/walls.h"
#include "shared/board/grid.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

constexpr EventType EVENTS[] = {EventType::GridFilled, EventType::CascadeEnded};

}  // namespace

LineBlockerControl::LineBlockerControl(Gamelogic& gamelogic) : m_gamelogic(gamelogic) {
    m_gamelogic.EventManager().RegisterEventCallbacks(EVENTS, this);
}

// Must be called before the object goes away, since the event manager was given a plain pointer to
// it and the class declares no destructor.
void LineBlockerControl::Dispose() {
    m_gamelogic.EventManager().UnregisterEventCallbacks(EVENTS, this);
}

void LineBlockerControl::RegisterLineBlocker(LineBlockerComponent* lineBlocker) {
    if (!Contains(m_lineBlockers, lineBlocker)) m_lineBlockers.push_back(lineBlocker);
    // Before the first filling, or while a grid is loading, the blocker is only listed; the
    // GridFilled event lays all lines at once.
    if (IsInPlay()) UpdateLineBlockers(false);
}

void LineBlockerControl::UnregisterLineBlocker(LineBlockerComponent* lineBlocker) {
    if (Remove(m_lineBlockers, lineBlocker) && IsInPlay()) UpdateLineBlockers(false);
}

void LineBlockerControl::OnEvent(const Event& event) {
    if (event.Type() == EventType::GridFilled) {
        m_initFlag = true;
        UpdateLineBlockers(true);
    } else if (BlockingCellsChanged()) {
        UpdateLineBlockers(false);
    }
}

bool LineBlockerControl::IsInPlay() const {
    return m_initFlag && !m_gamelogic.GridControl().IsLoadingGrid();
}

// The lines of a new board are laid without score and without hits.
void LineBlockerControl::UpdateLineBlockers(bool init) {
    m_blockingCells.clear();
    // A three-way comparison: priorities 1 and 3 give 0 - 1 = -1, so the blocker with 1 comes
    // first and gets any cell that both could reach.
    Sort(m_lineBlockers, [](const LineBlockerComponent* first, const LineBlockerComponent* second) {
        return (first->Priority() > second->Priority()) - (first->Priority() < second->Priority());
    });
    std::vector<Cell*> reserved;
    // All blockers' own cells are reserved before the first projection, so a line also ends at a
    // blocker whose turn comes later.
    for (const LineBlockerComponent* lineBlocker : m_lineBlockers) reserved.push_back(lineBlocker->Parent()->Cell());

    // A line's hit may release another blocker from a frame, which joins the list.
    for (int i = 0; i < Count(m_lineBlockers); ++i) {
        std::vector<Cell*> line;
        const std::optional<LineBlockingCell> blockingCell = ProjectLine(*m_lineBlockers[i], reserved, line);
        reserved.insert(reserved.end(), line.begin(), line.end());
        if (blockingCell) m_blockingCells.push_back(*blockingCell);
        m_lineBlockers[i]->UpdateLine(m_gamelogic.GridControl(), line, !init, blockingCell);
    }
}

// Gives what stopped the line, unless that is the board's edge, another line, or right next to the blocker.
std::optional<LineBlockingCell> LineBlockerControl::ProjectLine(const LineBlockerComponent& lineBlocker,
                                                                const std::vector<Cell*>& reserved,
                                                                std::vector<Cell*>& line) const {
    Cell* from = lineBlocker.Parent()->Cell();
    // Walks cell by cell until the grid has no further cell. From (2,3) with direction (1,0) and
    // an obstacle at (5,3), the line is (3,3) and (4,3), and the result names the obstacle with
    // (4,3) as `from`.
    while (Cell* cell = m_gamelogic.GridControl().Grid().Get(from->Position() + lineBlocker.Direction())) {
        if (IsBlockingCell(from, cell))
            return line.empty() ? std::nullopt : std::optional(LineBlockingCell{cell, from});
        if (!cell->Exists() || Contains(reserved, cell)) break;
        line.push_back(cell);
        from = cell;
    }
    return std::nullopt;
}

bool LineBlockerControl::IsBlockingCell(const Cell* from, const Cell* cell) const {
    // The answer depends on both cells, as a wall stands between two of them; an otherwise open
    // cell can block from one side only.
    if (Walls::GetWallBetween(from, cell) || cell->HasHitAbsorbingLayerAboveTile()) return true;
    const TileInstance* tile = cell->Tile();
    if (!tile) return false;
    const bool isPlayersBooster =
        tile->IsBooster() && tile->Tile()->CanTriggerByTap() && !BoosterComponent::IsBoosterBlocker(m_gamelogic, cell);
    // Tiles of lines count as giving way because a new projection runs over those laid before;
    // lines are kept apart by the reserved cells instead.
    const bool givesWay = tile->Type() == TileType::LineBlockerLine || tile->IsRegularMatchable() || isPlayersBooster;
    return !givesWay || tile->temporarilyIndestructible || tile->IsDetectable();
}

// Repeats the test that stopped each line, with the same pair of cells. One obstacle that gives
// way is enough to lay all lines again, and with nothing remembered there is nothing to do.
bool LineBlockerControl::BlockingCellsChanged() const {
    return std::ranges::any_of(m_blockingCells, [this](const LineBlockingCell& blocking) {
        return !IsBlockingCell(blocking.from, blocking.blockingCell);
    });
}

}  // namespace quillby::rules
