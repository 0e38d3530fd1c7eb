#pragma once

#include <cstdint>
#include <string>

#include "base/record/record.h"
#include "shared/rules/forward.h"

namespace quillby::rules {

// How a game ended, in the one line that the simulator and the developer build both print.
struct GameResult {
    static GameResult From(const Gamelogic& game);
    static void Describe(Fields<GameResult>& fields);

    std::string level;
    int seed = 0;
    std::string outcome;  // "won" or "lost"
    int moves = 0;
    std::int64_t score = 0;
    int hash = 0;
};

}  // namespace quillby::rules
