#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/dynamic_tuner_configuration.h"

namespace quillby {

// A booster taken into a level: chosen and paid for, or given as a reward.
struct PreGameBooster {
    NESTED_ENUMERATION(Source, Level = 0, Reward = 1);

    std::string id;
    Source source = Source::Level;

    bool operator==(const PreGameBooster&) const = default;

    static void Describe(Fields<PreGameBooster>& fields);
};

// What one attempt at a level starts with, besides the level itself.
struct SessionConfiguration {
    int randomSeed = 0;
    std::vector<PreGameBooster> preGameBoosters;
    std::vector<std::string> validMetaCollectibles;
    std::optional<DynamicTunerState> dynamicTunerState;
    bool useIncrementalCostForOutOfMoves = false;

    static void Describe(Fields<SessionConfiguration>& fields);
};

}  // namespace quillby
