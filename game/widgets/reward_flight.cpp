/*
 * Sums several item bundles into one set of rewards for a flight; both overloads feed the same
 * helper bundle by bundle, starting from an empty result.
 */
#include "game/widgets/reward_flight.h"

#include <algorithm>

#include "shared/config/economy/item_bundle.h"

namespace quillby::game {
namespace {

void AddBundle(RewardFlight::Rewards& rewards, const ItemBundle& bundle) {
    for (const ConsumableBalance& consumable : bundle.consumables) {
        auto entry = std::ranges::find(rewards.consumables, consumable.type, &ConsumableBalance::type);
        if (entry == rewards.consumables.end()) {
            rewards.consumables.push_back(consumable);
            // push_back may move the storage, so the iterator is taken afresh before the lines
            // below use it.
            entry = rewards.consumables.end() - 1;
        } else {
            entry->amount += consumable.amount;
        }
        // The entry already holds the running sum, so the totals are assigned, not added: bundles
        // of 5 and 3 coins leave the entry at 8 and coins at 8.
        if (entry->type == ConsumableType::Energy) rewards.energy = entry->amount;
        if (entry->type == ConsumableType::Coins) rewards.coins = entry->amount;
        if (entry->type == ConsumableType::Stars) rewards.stars = entry->amount;
    }
    for (int item : bundle.items) {
        if (std::ranges::count(rewards.items, item) == 0) rewards.items.push_back(item);
    }
}

}  // namespace

RewardFlight::Rewards RewardFlight::CombineRewards(std::span<const ItemBundle> metaGameRewards) {
    Rewards rewards;
    for (const ItemBundle& bundle : metaGameRewards) AddBundle(rewards, bundle);
    return rewards;
}

RewardFlight::Rewards RewardFlight::CombineRewards(std::span<const ItemBundle* const> itemBundles) {
    Rewards rewards;
    for (const ItemBundle* bundle : itemBundles) {
        if (bundle) AddBundle(rewards, *bundle);
    }
    return rewards;
}

}  // namespace quillby::game
