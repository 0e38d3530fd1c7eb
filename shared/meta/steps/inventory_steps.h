#pragma once

#include <cstdint>
#include <string>

#include "shared/meta/steps/operation_context.h"

namespace quillby::meta {

// The first or last experience level stands in for one that is not configured.
int64_t GetMaxEnergy(const MasterConfiguration& master, int xpLevel);

// Uses up the whole balance of a consumable that has an effect, and grants its instant effects. Temporary effects are
// the device's business, which starts them before it sends the operation.
void TryActivateConsumable(const OperationContext& context, const std::string& type);

// Gains a reward and activates it. Energy as a reward is a refill, whatever its amount.
void GainItem(const OperationContext& context, const std::string& type, int64_t amount, ConsumableGainType gainType);
void GainItems(const OperationContext& context, const ConsumableBalances& items, ConsumableGainType gainType);

// Draws from a gift-box table by an operation's time stamp, so that the server draws the same. Empty when the table
// has nothing for the player yet.
MetaGameRewards DrawGiftBoxRewards(const OperationContext& context, const GiftBoxRewards& table, int64_t timestamp);

// A leaderboard result pays only a player who had the leaderboard unlocked. Every other bundle pays.
bool CanGiveItems(const MasterConfiguration& master, const MetaGameSyncedSaveData& save, const ItemBundle& bundle);

}  // namespace quillby::meta
