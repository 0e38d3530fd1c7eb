/*
 * Turns rewards into bundles in the save's list and takes bundles out of it by source. Consumables
 * pass through the filter in `GiveConsumables` before they are stored, so no entry without a type
 * reaches a new bundle. Adding to existing balances uses the same filter and then merges by type,
 * while a new bundle keeps repeated types as separate entries.
 */
#include "shared/meta/steps/reward_manager.h"

#include <algorithm>
#include <optional>

#include "base/saturating.h"
#include "shared/config/lookup.h"

namespace quillby::meta {

namespace MetaGameRewardManager {

bool CreateBundle(const OperationContext& context, const MetaGameRewards& rewards, const std::string& id,
                  ItemBundle::SourceType source, const std::string& sourceId) {
    // This check comes before the filter, so a repeated call with a waiting id logs no reward
    // errors either.
    if (context.save.GetBundle(id)) return false;
    context.save.bundles.push_back({.id = id,
                                    .source = source,
                                    .sourceId = sourceId,
                                    .items = rewards.items,
                                    .consumables = GiveConsumables(rewards.consumables, context.logger)});
    context.logger.Log("Created bundle: {}", id);
    return true;
}

bool RemoveExistingBundle(const OperationContext& context, ItemBundle::SourceType source) {
    const std::optional<ItemBundle> removed = TakeLastBy(context.save.bundles, &ItemBundle::source, source);
    if (removed) context.logger.Log("Removed bundle: {}", removed->id);
    return removed.has_value();
}

ConsumableBalances GiveConsumables(const ConsumableBalances& rewards, MetaGameLogger& logger) {
    ConsumableBalances given;
    for (const ConsumableBalance& reward : rewards) {
        if (reward.type.empty()) {
            logger.LogError("None reward type");
        } else {
            given.push_back(reward);
        }
    }
    return given;
}

ConsumableBalances GiveConsumables(const ConsumableBalances& rewards, ConsumableBalances existingItems,
                                   MetaGameLogger& logger) {
    // `existingItems` is the callee's own copy, so the caller must take the returned list.
    // Existing entries come first and keep their places: {a 5} with rewards {a 3, b 1} gives {a 8,
    // b 1}.
    std::ranges::copy(GiveConsumables(rewards, logger), std::back_inserter(existingItems));
    return MergeDuplicates(existingItems);
}

ConsumableBalances MergeDuplicates(std::span<const ConsumableBalance> balances) {
    ConsumableBalances merged;
    for (const ConsumableBalance& balance : balances) {
        if (ConsumableBalance* earlier = FindBy(merged, &ConsumableBalance::type, balance.type)) {
            // The sum stops at the limit of the type rather than wrapping round.
            earlier->amount = SaturatingAdd(earlier->amount, balance.amount);
        } else {
            merged.push_back(balance);
        }
    }
    return merged;
}

}  // namespace MetaGameRewardManager

}  // namespace quillby::meta
