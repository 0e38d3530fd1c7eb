/*
 * Filters a weighted gift table by the player's progress and picks a gift by index.
 * GetSumOfWeights gives the size of the index range and GetRewardFromWeightedIndex walks the same
 * eligible gifts. Both must therefore be called with the same progress and configuration, or the
 * index no longer fits the weights.
 */
#include "shared/config/economy/gift_box.h"

#include <algorithm>
#include <string_view>

#include "base/saturating.h"
#include "shared/config/master_configuration.h"

namespace quillby {

namespace {

// A timed booster unlocks together with the booster that it supplies.
std::string_view FeatureIdOf(const ConsumableConfig& booster) {
    // Without temporary effects, the booster's own type serves as its feature id. The view then
    // points into the booster, which must outlive it.
    if (!booster.temporaryEffect || booster.temporaryEffect->effects.empty()) return booster.type;
    // Only the first effect decides; later ones in the list are not looked at.
    switch (booster.temporaryEffect->effects.front().group) {
        case TemporaryEffectGroup::DiscoballRegeneration: return GiftBoxRewards::FEATURE_ID_DISCO;
        case TemporaryEffectGroup::RocketBombRegeneration: return GiftBoxRewards::FEATURE_ID_ROCKETBOMB;
        case TemporaryEffectGroup::PaperplaneRegeneration: return GiftBoxRewards::FEATURE_ID_DOUBLEBUTTERFLY;
        case TemporaryEffectGroup::BombRegeneration: return GiftBoxRewards::FEATURE_ID_BOMB;
        case TemporaryEffectGroup::RocketRandomRegeneration: return GiftBoxRewards::FEATURE_ID_ROCKETRANDOM;
        default: return {};
    }
}

}  // namespace

void GiftBoxReward::Describe(Fields<GiftBoxReward>& fields) {
    FIELD(weight);
    FIELD(rewards);
}

void GiftBoxRewards::Describe(Fields<GiftBoxRewards>& fields) {
    FIELD(rewards);
}

void GiftBoxRewardsCategory::Describe(Fields<GiftBoxRewardsCategory>& fields) {
    FIELD(id);
    FIELD(rewards);
}

// One locked booster rules out the whole gift. Consumables of other groups, and types missing from
// the configuration, do not block it. A booster whose unlock level equals sagaProgress is already
// allowed.
bool GiftBoxRewards::CanGiveReward(const GiftBoxReward& reward, int sagaProgress, const MasterConfiguration& master) {
    return std::ranges::none_of(reward.rewards, [&](const ConsumableBalance& balance) {
        const ConsumableConfig* consumable = master.economyConfig.FindConsumable(balance.type);
        return consumable && consumable->group == InventoryGroup::Booster &&
               master.clientConfig.GetFeatureUnlockLevel(FeatureIdOf(*consumable)) > sagaProgress;
    });
}

int GiftBoxRewards::GetSumOfWeights(int sagaProgress, const MasterConfiguration& master) const {
    int sum = 0;
    for (const GiftBoxReward& reward : rewards) {
        if (CanGiveReward(reward, sagaProgress, master)) sum = SaturatingAdd(sum, reward.weight);
    }
    return sum;
}

// Valid indices run from 0 to the sum of weights minus one; others give null. With eligible
// weights 5, 3 and 2, index 6 passes the first gift, becomes 1 and selects the second.
const GiftBoxReward* GiftBoxRewards::GetRewardFromWeightedIndex(int index, int sagaProgress,
                                                                const MasterConfiguration& master) const {
    if (index < 0) return nullptr;
    for (const GiftBoxReward& reward : rewards) {
        // Locked gifts are skipped without lowering the index, matching their absence from the
        // sum.
        if (!CanGiveReward(reward, sagaProgress, master)) continue;
        if (index < reward.weight) return &reward;
        index -= reward.weight;
    }
    return nullptr;
}

}  // namespace quillby
