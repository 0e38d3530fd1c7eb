/*
 * Keeps the tiles of a reshuffle off the board while a deal is tried out. Lift groups them by
 * colour and remembers their source cells; Consume moves a tile from its group to the consumed
 * list, whether or not it has a cell. Reset puts the lifted tiles back and lifts them again, while
 * FinalizeTiles makes the deal final and empties the pool. After that Reset must not be called, as
 * it would clear the cells with no lifted tiles left to put back.
 */
#include "shared/board/luck/shuffle_helper.h"

#include <algorithm>
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

ShuffleHelper::ShuffleHelper(Gamelogic& gamelogic, Grid& grid, int yMin, int yMax)
    : m_gamelogic(gamelogic), m_grid(grid), m_yMin(yMin), m_yMax(yMax) {
    Lift(false);
}

// Sets both sides of the link but does not clear the cell that the tile had before; callers see to
// that. A null cell unlinks the tile's side alone.
void ShuffleHelper::Link(TileInstance* tile, Cell* cell) {
    tile->ResetCell(cell);
    if (cell) cell->SetTile(tile);
}

void ShuffleHelper::Reset(bool fillEmpty) {
    // All cells are cleared before any tile returns, or a later clearing would wipe out a tile
    // just put back. Both loops need the old lists, which Lift empties.
    for (Cell* cell : m_cellsToFill) cell->SetTile(nullptr);
    for (const auto& [instance, source] : m_liftedTiles) Link(instance, source);
    Lift(fillEmpty);
}

void ShuffleHelper::Lift(bool fillEmpty) {
    m_itemsToShuffle.clear();
    m_liftedTiles.clear();
    m_consumedTiles.clear();
    m_cellsToFill.clear();
    for (Cell* cell : m_grid.Rows(m_yMin, m_yMax)) {
        if (!cell || !cell->Exists()) continue;
        TileInstance* tile = cell->Tile();
        if (tile && tile->Tile()->CanBeMatched() && tile->Tile()->IsMovableDuringMatch()) {
            auto list = std::ranges::find(m_itemsToShuffle, tile->Group(), &TileList::group);
            if (list == m_itemsToShuffle.end()) list = m_itemsToShuffle.insert(list, {tile->Group(), {}});
            list->tiles.push_back(tile);
            m_liftedTiles.push_back({tile, cell});
            // The cell was noted above, since the tile loses it here. Tiles that fail the test
            // stay on the board, and their cells are not offered.
            tile->MoveTo(nullptr);
            m_cellsToFill.push_back(cell);
        } else if (!tile && fillEmpty) {
            m_cellsToFill.push_back(cell);
        }
    }
}

int ShuffleHelper::TileCount() const {
    // Tiles given up by DisposeMatchable count as consumed too.
    return Count(m_liftedTiles) - Count(m_consumedTiles);
}

std::vector<MatchGroup> ShuffleHelper::GetAvailableGroups() const {
    std::vector<MatchGroup> groups;
    for (const TileList& list : m_itemsToShuffle) groups.push_back(list.group);
    return groups;
}

TileInstance* ShuffleHelper::GetTile(MatchGroup group) const {
    const auto list = std::ranges::find(m_itemsToShuffle, group, &TileList::group);
    return list == m_itemsToShuffle.end() ? nullptr : list->tiles.front();
}

std::vector<TileInstance*> ShuffleHelper::GetMatchOpportunityTiles() {
    // Largest group first, with ties settled by name and not by the order in which Lift met the
    // colours. The new order stays, so it also affects what DisposeMatchable draws.
    Sort(m_itemsToShuffle, [](const TileList& a, const TileList& b) {
        const int bySize = Count(b.tiles) - Count(a.tiles);
        return bySize != 0 ? bySize : NameOf(a.group).compare(NameOf(b.group));
    });
    if (IsEmpty() || m_itemsToShuffle.front().tiles.size() < 3) return {};
    return m_itemsToShuffle.front().tiles;
}

void ShuffleHelper::Consume(TileInstance* tile, bool consumedForMatch) {
    for (TileList& list : m_itemsToShuffle) Remove(list.tiles, tile);
    // Drops used-up groups at once: IsEmpty looks only at the number of groups, and GetTile takes
    // the front of one without a check.
    std::erase_if(m_itemsToShuffle, [](const TileList& list) { return list.tiles.empty(); });
    m_consumedTiles.push_back({tile, consumedForMatch});
    ReportPlaced(tile);
}

bool ShuffleHelper::DisposeMatchable() {
    if (IsEmpty()) return false;
    GameRandom& random = m_gamelogic.Random();
    // Draws the colour first and the tile second, so a colour with one tile is as likely to be hit
    // as one with twenty.
    const TileList& list = m_itemsToShuffle[random.Range(0, Count(m_itemsToShuffle))];
    Consume(list.tiles[random.Range(0, Count(list.tiles))], false);
    return true;
}

void ShuffleHelper::FinalizeTiles() {
    // Objectives go first, while the plain tiles they can displace are still in the consumed list.
    // The inner loop runs backwards because it erases.
    for (TileList& list : m_itemsToShuffle) {
        for (int i = Count(list.tiles) - 1; i >= 0; --i) {
            if (IsObjective(list.tiles[i]) && ReplaceNonMatchConsumedTile(list.tiles[i]))
                list.tiles.erase(list.tiles.begin() + i);
        }
    }
    for (const TileList& list : m_itemsToShuffle) {
        for (TileInstance* tile : list.tiles) {
            if (IsObjective(tile)) DebugUtil::Fail("Reshuffle disposing objective: {}", tile->ToString());
            Release(tile);
        }
    }
    for (const ConsumedTile& consumed : m_consumedTiles) {
        if (Cell* cell = consumed.instance->Cell()) {
            // The trial link is undone on the tile's side, so that MoveTo starts from a tile
            // without a cell, as Lift left it.
            consumed.instance->ResetCell(nullptr);
            consumed.instance->MoveTo(cell);
        } else {
            Release(consumed.instance);
        }
    }
    m_itemsToShuffle.clear();
    m_liftedTiles.clear();
    m_consumedTiles.clear();
}

bool ShuffleHelper::ReplaceNonMatchConsumedTile(TileInstance* objective) {
    // Searches from the latest entry back. Tiles consumed for a match are passed over, so that the
    // opportunity stays whole, and so are other objectives.
    const auto consumed = std::find_if(m_consumedTiles.rbegin(), m_consumedTiles.rend(), [&](const ConsumedTile& tile) {
        return !tile.isMatch && !IsObjective(tile.instance);
    });
    if (consumed == m_consumedTiles.rend()) return false;
    // The exchange takes the displaced tile off the consumed list, where FinalizeTiles would have
    // dealt with it, so it has to be released here.
    TileInstance* displaced = std::exchange(consumed->instance, objective);
    Link(objective, displaced->Cell());
    displaced->ResetCell(nullptr);
    Release(displaced);
    ReportPlaced(objective);
    return true;
}

bool ShuffleHelper::IsObjective(const TileInstance* tile) const {
    return m_gamelogic.GridControl().IsObjective(tile, false);
}

void ShuffleHelper::ReportPlaced(const TileInstance* tile) const {
    // A tile given up by DisposeMatchable has no cell, and so no arrival to report.
    if (!tile->Cell()) return;
    m_gamelogic.GridActionHandler().TileCascaded(tile->Id(), tile->Position());
    m_gamelogic.GridActionHandler().EndAction();
}

void ShuffleHelper::Release(TileInstance* tile) const {
    // Reported first, as the id has to be read before the tile is disposed of.
    m_gamelogic.GridActionHandler().TileReplaced(tile->Id());
    m_gamelogic.GridActionHandler().EndAction();
    m_gamelogic.GridControl().GridObjectFactory().DisposeTile(tile);
}

}  // namespace quillby::rules
