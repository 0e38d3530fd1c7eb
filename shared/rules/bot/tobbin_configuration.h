#pragma once

#include <string>
#include <vector>

#include "base/record/record.h"

namespace quillby::rules {

// What the bot values in a move.
struct TobbinConfiguration {
    int moveScore = 0;
    int moveScorePerExtraTile = 0;
    int moveScorePerGoalTile = 0;
    int goalBlockDamageScore = 0;
    int blockDamageScore = 0;
    int goalLayerDamageScore = 0;
    int layerDamageScore = 0;
    int boosterScore = 0;
    int boosterScorePerAffectedTile = 0;
    int lightningBoosterComboScore = 0;
    int objectiveDistanceScore = 0;  // A penalty for each cell between the move and the nearest objective.
    int nearRescueScore = 0;
    int farRescueScore = 0;
    int framedBoosterScore = 0;
    bool canSwapTriggerBoosters = false;
    int randomMovePercentage = 0;

    // For whoever sets up the bot's levels; the bot does not read them.
    bool useDiscoBooster = false;
    bool useRocketBombBooster = false;
    bool useDoublePlaneBooster = false;
    bool useStreakPackBooster = false;
    bool useWorstCaseDynamicTuner = false;
    std::string streakPackBoosterOverride;

    static void Describe(Fields<TobbinConfiguration>& fields);
};

// A named way to play: the weights, and how willing the bot is to buy moves.
struct TobbinBehaviourConfig {
    static TobbinBehaviourConfig NoPurchasesBehaviour();
    static TobbinBehaviourConfig PurchaseOnceBehaviour();
    static TobbinBehaviourConfig PurchaseAlwaysBehaviour();

    std::string name;
    int numberOfPurchases = 0;
    int retryDivider = 1;
    TobbinConfiguration configuration;

    static void Describe(Fields<TobbinBehaviourConfig>& fields);
};

}  // namespace quillby::rules
