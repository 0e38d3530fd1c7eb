#pragma once

#include "shared/config/board/board_enums.h"

namespace quillby::rules {

class BoosterComponent;
class Cell;
class GridControl;

// The tile of a kind of booster that another booster can spawn; None for any other kind.
TileType BoosterTileType(BoosterType type, BoosterActivationDirection direction);

// Creates a booster in the cell and queues it to fire. A tile that stands there keeps its place, and the booster fires
// from beside it. Null for the type None.
BoosterComponent* DropBooster(GridControl& gridControl, Cell* cell, TileType type, MatchGroup group,
                              LayerType carpetType);

}  // namespace quillby::rules
