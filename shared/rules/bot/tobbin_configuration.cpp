/*
 * Lists the fields of the bot's weights and behaviours for the record system, and builds three
 * ready-made behaviours. Those set only a name and a purchase limit, so their weights keep the
 * default of zero and their retry divider stays 1.
 */
#include "shared/rules/bot/tobbin_configuration.h"

#include <climits>

namespace quillby::rules {

void TobbinConfiguration::Describe(Fields<TobbinConfiguration>& fields) {
    FIELD(moveScore);
    FIELD(moveScorePerExtraTile);
    FIELD(moveScorePerGoalTile);
    FIELD(goalBlockDamageScore);
    FIELD(blockDamageScore);
    FIELD(goalLayerDamageScore);
    FIELD(layerDamageScore);
    FIELD(boosterScore);
    FIELD(boosterScorePerAffectedTile);
    FIELD(lightningBoosterComboScore);
    FIELD(objectiveDistanceScore);
    FIELD(nearRescueScore);
    FIELD(farRescueScore);
    FIELD(framedBoosterScore);
    FIELD(canSwapTriggerBoosters);
    FIELD(randomMovePercentage);
    FIELD(useDiscoBooster);
    FIELD(useRocketBombBooster);
    FIELD(useDoublePlaneBooster);
    FIELD(useStreakPackBooster);
    FIELD(useWorstCaseDynamicTuner);
    FIELD(streakPackBoosterOverride);
}

void TobbinBehaviourConfig::Describe(Fields<TobbinBehaviourConfig>& fields) {
    FIELD(name);
    FIELD(numberOfPurchases);
    FIELD(retryDivider);
    FIELD(configuration);
}

TobbinBehaviourConfig TobbinBehaviourConfig::NoPurchasesBehaviour() {
    return {.name = "NoPurchases", .numberOfPurchases = 0};
}

TobbinBehaviourConfig TobbinBehaviourConfig::PurchaseOnceBehaviour() {
    return {.name = "PurchaseOnce", .numberOfPurchases = 1};
}

TobbinBehaviourConfig TobbinBehaviourConfig::PurchaseAlwaysBehaviour() {
    // The largest int serves as no limit. Code that counts purchases can compare against it, but
    // adding to it would overflow, which is undefined for a signed int.
    return {.name = "PurchaseAlways", .numberOfPurchases = INT_MAX};
}

}  // namespace quillby::rules
