/*
 * Turns the placement table's points and type lists into a flat list of cell and type pairs. The
 * caller keeps that list and passes it back for each booster it wants to place, so it shrinks as
 * cells are taken.
 */
#include "shared/rules/grid_control/pregame_booster_placement_util.h"

#include <algorithm>

#include "shared/board/grid.h"

namespace quillby::rules::PregameBoosterPlacementUtil {
namespace {

// A type list may be shorter than the list of points; an index past its end gives None, which
// makes no entry.
TileType TypeAt(std::span<const TileType> types, int index) {
    return index < Count(types) ? types[index] : TileType::None;
}

}  // namespace

std::vector<PreGameBoosterCell> GetPreGameBoosterCells(const Grid& grid,
                                                       std::span<const PreGameBoosterPlacement> placements) {
    const auto placement = std::ranges::find(placements, GENERIC_PLACEMENT_ID, &PreGameBoosterPlacement::id);
    if (placement == placements.end()) return {};

    std::vector<PreGameBoosterCell> cells;
    for (int index = 0; index < Count(placement->points); ++index) {
        Cell* cell = grid.Get(placement->points[index]);
        if (!cell || !cell->Exists()) continue;
        for (TileType type :
             {TypeAt(placement->primaryTileTypes, index), TypeAt(placement->secondaryTileTypes, index)}) {
            if (type != TileType::None) cells.push_back({cell, type});
        }
    }
    return cells;
}

Cell* NextCellForTileType(TileType tileType, std::vector<PreGameBoosterCell>& predefinedCells) {
    const auto found = std::ranges::find(predefinedCells, tileType, &PreGameBoosterCell::type);
    if (found == predefinedCells.end()) return nullptr;
    Cell* cell = found->cell;
    // With entries (c1, X), (c1, Y) and (c2, Y), asking for X returns c1 and leaves only (c2, Y).
    // The cell is copied out first because erasing invalidates the iterator.
    std::erase_if(predefinedCells, [cell](const PreGameBoosterCell& entry) { return entry.cell == cell; });
    return cell;
}

}  // namespace quillby::rules::PregameBoosterPlacementUtil
