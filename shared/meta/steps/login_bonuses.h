#pragma once

#include <cstdint>

#include "shared/meta/steps/operation_context.h"

namespace quillby::meta {

// The rewards that a game server hands out by its own clock, before it applies a batch of operations. A day is a
// calendar day in UTC. Each call answers whether it changed the state.

namespace DailyLogin {
// Counts the day for the weekly and for the long-term bonus, each unless its last reward is still unclaimed.
bool OnBeforeOperationsApplied(const OperationContext& context, int64_t serverTimestamp);
}  // namespace DailyLogin

namespace WelcomeBackGift {
// Rewards a player who returns after days away, replacing a smaller gift that is still waiting.
bool OnBeforeOperationsApplied(const OperationContext& context, int64_t serverTimestamp);
// Whether the player has come far enough in the story to be given one.
bool IsUnlocked(const MetaGameSyncedSaveData& save);
}  // namespace WelcomeBackGift

namespace GameServerLogic {
// All of the above.
bool OnBeforeOperationsApplied(const OperationContext& context, int64_t serverTimestamp);
}  // namespace GameServerLogic

}  // namespace quillby::meta
