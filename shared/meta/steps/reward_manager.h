#pragma once

#include <span>
#include <string>

#include "shared/meta/steps/operation_context.h"

namespace quillby::meta {

// Makes and removes the bundles that wait in the synced save.
namespace MetaGameRewardManager {

// False, and nothing changes, when a bundle of that id is already waiting.
bool CreateBundle(const OperationContext& context, const MetaGameRewards& rewards, const std::string& id,
                  ItemBundle::SourceType source, const std::string& sourceId);
// Removes the newest bundle of that source.
bool RemoveExistingBundle(const OperationContext& context, ItemBundle::SourceType source);

// The rewards without those that name no consumable; the second form adds them to `existingItems`.
ConsumableBalances GiveConsumables(const ConsumableBalances& rewards, MetaGameLogger& logger);
ConsumableBalances GiveConsumables(const ConsumableBalances& rewards, ConsumableBalances existingItems,
                                   MetaGameLogger& logger);
// One entry for each type, in the order of first appearance.
ConsumableBalances MergeDuplicates(std::span<const ConsumableBalance> balances);

}  // namespace MetaGameRewardManager

}  // namespace quillby::meta
