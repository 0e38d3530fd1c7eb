#pragma once

#include <span>
#include <vector>

#include "shared/config/board/grouped_tile_type.h"

namespace quillby::rules {

class Cell;

// Chooses the kinds of the tiles that a cascade has brought in.
class INewTilePicker {
public:
    // Scripted tiles, dealt first and in order.
    virtual void SetPreDefinedTiles(std::vector<GroupedTileType> tiles) = 0;
    // Fills `tileTypes` with one chain for each cell, of type None where nothing can be dealt. Each cell holds a
    // placeholder that came from the source of the same index.
    virtual void GetNewTileTypes(std::span<Cell* const> cells, std::span<Cell* const> sources, SpawnType spawnType,
                                 std::span<const GroupedTileType*> tileTypes) = 0;

protected:
    ~INewTilePicker() = default;
};

}  // namespace quillby::rules
