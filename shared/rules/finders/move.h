#pragma once

#include "shared/rules/finders/match.h"

namespace quillby::rules {

// Something the player can do. A tap has the same cell as source and target.
struct Move {
    Match match;
    PowerUpType powerUp = PowerUpType::None;
    Cell* source = nullptr;
    Cell* target = nullptr;
    bool isBoosterMove = false;
};

}  // namespace quillby::rules
