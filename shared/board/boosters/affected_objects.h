#pragma once

#include <vector>

#include "shared/config/board/board_enums.h"

namespace quillby::rules {

class Cell;
class Gamelogic;
class GridObjectInstance;
class LayerInstance;
class TileInstance;

// What a booster would hit, gathered without damaging anything.
struct AffectedObjects {
    struct Options {
        bool damageNeighbors = false;
        std::vector<TileInstance*>* hitTiles = nullptr;  // Owners that are spoken for already.
        MatchGroup damageGroup = MatchGroup::None;
    };

    // Adds what a hit on the cell would reach. The booster's own tile, `source`, is never listed.
    void AddCell(Gamelogic& gamelogic, Cell* cell, const GridObjectInstance* source, const Options& options);
    void AddCell(Gamelogic& gamelogic, Cell* cell, const GridObjectInstance* source);
    // Empties the lists and keeps their room.
    void Clear();

    std::vector<TileInstance*> tiles;
    std::vector<LayerInstance*> layers;
    std::vector<TileInstance*> neighbors;
    std::vector<Cell*> cells;
};

}  // namespace quillby::rules
