/*
 * Declares weighted gift tables and the named categories that each carry one. To draw a gift, take
 * the sum of weights, choose an index below it, and pass that index back with the same progress
 * and configuration.
 */
#pragma once

#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/economy/consumable.h"

namespace quillby {

// Declared only, since this header just takes references to it.
struct MasterConfiguration;

struct GiftBoxReward {
    int weight = 0;
    ConsumableBalances rewards;

    static void Describe(Fields<GiftBoxReward>& fields);
};

// A weighted table of gifts. A gift that holds a booster which the player has not unlocked yet is left out.
struct GiftBoxRewards {
    // These ids stand in for timed boosters when their unlock level is looked up in the client
    // configuration.
    static constexpr char FEATURE_ID_DISCO[] = "BST_Disco";
    static constexpr char FEATURE_ID_ROCKETBOMB[] = "BST_RocketBomb";
    static constexpr char FEATURE_ID_DOUBLEBUTTERFLY[] = "BST_DoubleButterfly";
    static constexpr char FEATURE_ID_BOMB[] = "BST_Bomb";
    static constexpr char FEATURE_ID_ROCKETRANDOM[] = "BST_RocketRandom";

    std::vector<GiftBoxReward> rewards;

    static bool CanGiveReward(const GiftBoxReward& reward, int sagaProgress, const MasterConfiguration& master);
    int GetSumOfWeights(int sagaProgress, const MasterConfiguration& master) const;
    // The result points into rewards, so changing that list can invalidate it.
    const GiftBoxReward* GetRewardFromWeightedIndex(int index, int sagaProgress,
                                                    const MasterConfiguration& master) const;

    static void Describe(Fields<GiftBoxRewards>& fields);
};

struct GiftBoxRewardsCategory {
    std::string id;
    GiftBoxRewards rewards;

    static void Describe(Fields<GiftBoxRewardsCategory>& fields);
};

}  // namespace quillby
