#pragma once

#include <vector>

#include "shared/config/board/board_enums.h"

namespace quillby::rules {

class Cell;
class TileInstance;

// Tiles that are collected together: a shape of one colour, a pair of swapped boosters or a triggered tile.
struct Match {
    Match() = default;
    Match(std::vector<TileInstance*> tiles, MatchGroup matchGroup, MatchType type = MatchType::None);

    std::vector<TileInstance*> m_tiles;
    std::vector<Cell*> m_cells;  // The cell of each tile when the match was made.
    MatchGroup m_matchGroup = MatchGroup::None;
    MatchType m_type = MatchType::None;
};

}  // namespace quillby::rules
