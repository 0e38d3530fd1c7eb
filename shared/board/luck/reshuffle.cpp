/*
 * Deals the matchable tiles in play anew, aiming at a board with a move and no ready matches.
 * Shuffle lifts the tiles into a pool, and TryShuffle lays an opportunity first and then spreads
 * the rest without matches. If the board still has no moves, the deal is taken back and made once
 * more by force. Until FinalizeTiles the tiles are merely linked to cells, so Reset has to come
 * before it.
 */
#include "shared/board/luck/luck_control.h"

#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/board/luck/shuffle_helper.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

constexpr int SHUFFLE_ATTEMPTS = 5;
// Passes over the cells within one deal; a later pass takes up the cells still open, and tiles
// already placed stay.
constexpr int SHUFFLE_RANDOMIZE_ATTEMPTS = 5;
constexpr int FORCED_OPPORTUNITY_SIZE = 3;

}  // namespace

void LuckControl::Shuffle() {
    m_gamelogic.GridActionHandler().Reshuffle();
    const int progress = GetLevelProgress();
    ShuffleHelper pool(m_gamelogic, m_grid, m_yMin, m_yMax);
    std::vector<Cell*> openCells = TryShuffle(pool, progress, false);
    if (!m_gamelogic.GridControl().HasMoves()) {
        pool.Reset(true);
        openCells = TryShuffle(pool, progress, true);
    }
    // Has to precede the filling below: it settles the dealt tiles and releases the leftovers, and
    // new tiles then go into the cells still open.
    pool.FinalizeTiles();
    FillNonMatchingTiles(openCells, false, SpawnType::Both);
    ReportArrivals(openCells);
    m_gamelogic.GridActionHandler().EndAction();
}

// Returns the cells that the deal leaves open. A forced deal may add new tiles, and so is never taken back.
std::vector<Cell*> LuckControl::TryShuffle(ShuffleHelper& pool, int levelProgress, bool force) {
    for (int attempt = 1;; ++attempt) {
        // A copy, since placing a tile erases its cell from the list while the pool needs the full
        // list for Reset.
        std::vector<Cell*> cells = pool.CellsToFill();
        if (!m_matchOpportunityGenerator.FillMatchOpportunityTiles(cells, levelProgress, &pool) && force)
            ForceOpportunity(cells, pool);

        bool isDone = false;
        for (int i = 0; i < SHUFFLE_RANDOMIZE_ATTEMPTS && !isDone; ++i)
            isDone = PlaceWithoutMatches(cells, pool) || pool.IsEmpty();
        // The last attempt returns before the Reset, so its deal stands even if incomplete.
        if (isDone || force || attempt == SHUFFLE_ATTEMPTS) return cells;
        pool.Reset(false);
    }
}

void LuckControl::ForceOpportunity(std::vector<Cell*>& cells, ShuffleHelper& pool) {
    while (Count(cells) < pool.TileCount() - FORCED_OPPORTUNITY_SIZE) {
        if (!pool.DisposeMatchable()) return;
    }
    const std::optional<std::vector<Cell*>> filled = m_matchOpportunityGenerator.FillSingleMatchOpportunity(
        cells, {.avoidance = LuckBehaviour::GoalMatches, .size = FORCED_OPPORTUNITY_SIZE, .fillOrigin = false});
    // These tiles do not pass through pool.Consume, which would have reported them.
    if (filled) ReportArrivals(*filled);
}

// Removes the cells that it fills from the list, and answers whether that was all of them.
bool LuckControl::PlaceWithoutMatches(std::vector<Cell*>& cells, ShuffleHelper& pool) {
    // Runs from the back, so that erasing a cell moves none of those still to be visited.
    for (int i = Count(cells) - 1; i >= 0 && !pool.IsEmpty(); --i) {
        const std::vector<MatchGroup> choices =
            m_tileFactory.GetNonMatchingGroups(cells[i], false, pool.GetAvailableGroups());
        TileInstance* tile = choices.empty() ? nullptr : pool.GetTile(choices[m_random.Range(0, Count(choices))]);
        if (!tile) continue;
        // Linked before Consume, which reports a tile only when it has a cell. The false leaves
        // the tile open to being displaced by an objective in FinalizeTiles.
        ShuffleHelper::Link(tile, cells[i]);
        pool.Consume(tile, false);
        cells.erase(cells.begin() + i);
    }
    return cells.empty();
}

void LuckControl::ReportArrivals(std::span<Cell* const> cells) {
    for (const Cell* cell : cells) {
        if (!cell->Tile()) continue;
        m_gamelogic.GridActionHandler().TileCascaded(cell->Tile()->Id(), cell->Position());
        m_gamelogic.GridActionHandler().EndAction();
    }
}

}  // namespace quillby::rules
