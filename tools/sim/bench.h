#pragma once

#include <string>

#include "base/record/record.h"
#include "tools/sim/rule_data.h"

namespace quillby::sim {

struct BenchResult {
    static void Describe(Fields<BenchResult>& fields);

    std::int64_t movesPerSecond = 0;
    std::string signature;  // Of the games' end states. It changes when the rules do, and not with speed or threads.
};

// Plays random legal moves, each resolved to idle, on a plain board of nine by nine cells and five colours. Every
// thread plays the same games.
BenchResult RunBench(const RuleData& data, int games, int threads);

}  // namespace quillby::sim
