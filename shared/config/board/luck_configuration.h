#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/range.h"

namespace quillby {

// How generous a board is: how many ready moves a fill deals, and how much a move may clear before refills stop
// forming matches. The spin, fever and move-refill members are carried for the server; no rule reads them.
struct LuckConfiguration {
    // Weights of the three outcomes over the level's progress; the lists are equally long.
    struct LuckCurves {
        std::vector<int> goalMatches;
        std::vector<int> nonGoalMatches;
        std::vector<int> noMatches;

        static void Describe(Fields<LuckCurves>& fields);
    };

    struct MatchSizeProbability {
        int matchSize = 0;
        int probability = 0;

        static void Describe(Fields<MatchSizeProbability>& fields);
    };

    struct CountProbability {
        int count = 0;
        int probability = 0;

        static void Describe(Fields<CountProbability>& fields);
    };

    struct CascadeLimitGroup {
        int minMatchables = 0;
        int maxMatchables = 0;
        int probability = 0;

        static void Describe(Fields<CascadeLimitGroup>& fields);
    };

    struct FeverProbability {
        int feverObjects = 0;
        int probability = 0;

        static void Describe(Fields<FeverProbability>& fields);
    };

    struct FeverTile {
        TileType tile = TileType::None;
        int probability = 0;

        static void Describe(Fields<FeverTile>& fields);
    };

    std::string id;
    int fullRandomProbability = 0;  // Percent of initial fills that are plain random.
    bool preventExtraMoveOpportunities = false;
    std::vector<int> moveRefillLuckModifiers;
    std::vector<CascadeLimitGroup> cascadeLimitsOnSpin;
    std::vector<CascadeLimitGroup> cascadeLimitsOnMove;
    int maxGoalSpinMatches = 0;
    LuckCurves spinMatches;
    std::vector<MatchSizeProbability> spinMatchSizeProbabilities;
    std::vector<CountProbability> spinMatchCountProbabilities;
    int maxGoalMatchOpportunities = 0;
    LuckCurves matchOpportunities;
    std::vector<MatchSizeProbability> matchOpportunitySizeProbabilities;
    std::vector<CountProbability> matchOpportunityCountProbabilities;
    std::int64_t feverPerFeverObject = 0;
    std::optional<Range> spinsBetweenFever;
    std::vector<FeverProbability> feverProbabilities;
    std::vector<FeverTile> feverTiles;

    static void Describe(Fields<LuckConfiguration>& fields);
};

}  // namespace quillby
