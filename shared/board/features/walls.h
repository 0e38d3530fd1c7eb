#pragma once

#include "shared/config/board/board_enums.h"

namespace quillby::rules {

class Cell;
class Grid;
class GridControl;
class LayerInstance;
struct BoosterInstanceMetaData;

// Thread walls: layers on the left or bottom side of their cell, hit by damage that travels across them. A cell's right
// and top walls belong to its neighbours.
namespace Walls {

constexpr bool IsWall(LayerType type) {
    return type == LayerType::ThreadWallVtLeft || type == LayerType::ThreadWallHzBottom;
}

// Whether the cell hosts a live wall on one of those sides.
bool HasWall(const Cell* cell, bool left, bool down);
// Whether travel through the cell in that direction, or in those directions, meets a live wall.
bool HasAdjacentWall(const Cell* cell, const Grid& grid, MatchDirection direction);
bool HasAdjacentWall(const Cell* cell, const Grid& grid, bool horizontalTravel, bool verticalTravel);
// Live or not; null unless the cells are adjacent.
LayerInstance* GetWallBetween(const Cell* first, const Cell* second);

// Whether the wall takes a hit on the damaged cell. `booster` is null for a match.
bool FilterDamage(const Cell* damagedCell, const LayerInstance* wall, const BoosterInstanceMetaData* booster,
                  MatchDirection damageDirection, GridControl& gridControl);
bool IsUnderExpansionArea(const LayerInstance* wall, GridControl& gridControl);
bool DamageBlocked(const Cell* damagedCell, const LayerInstance* wall);

}  // namespace Walls

}  // namespace quillby::rules
