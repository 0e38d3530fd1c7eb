#pragma once

#include <cstdint>
#include <map>

#include "shared/config/board/board_enums.h"
#include "shared/config/economy/consumable.h"

namespace quillby::meta {

// All that the meta-game learns of a level, so that a server needs no rules to replay it.
struct LevelOutcome {
    bool isCompleted = false;
    int movesLeft = 0;
    int64_t score = 0;
    LevelDifficultyLabel difficultyLabel = LevelDifficultyLabel::None;
    std::map<TileType, int> levelCompleteBoosters;  // Those that went off after the level was won.
    ConsumableBalances metaCollectiblesCollected;

    // A level that is completed without being played.
    static LevelOutcome Unplayed() { return {.isCompleted = true}; }
};

}  // namespace quillby::meta
