#pragma once

#include <vector>

#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"

namespace quillby::rules {

// A hint as the client draws it: plain values, with no pointer into the level.
struct Suggestion {
    std::vector<int> matchTileIds;
    int sourceId = -1;
    Point source;
    int targetId = -1;
    Point target;
    MatchGroup group = MatchGroup::None;
    PowerUpType powerUp = PowerUpType::None;
};

}  // namespace quillby::rules
