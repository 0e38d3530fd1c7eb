/*
 * Carries out the operations that create, advance, settle and remove a player's event states in
 * the save. Joining adds the state that the level start, progress and claim operations look up,
 * and they fail without it. A race level is scored by unpacking the saved state, computing the
 * next standing from it, paying the goals passed in between and packing the result back. Clean-up
 * and the claiming of an event's reward take states out again.
 */
#include "shared/meta/operations/event_operations.h"

#include <algorithm>
#include <cstdint>

#include <fmt/format.h>

#include "base/saturating.h"
#include "shared/config/lookup.h"
#include "shared/meta/steps/reward_manager.h"

namespace quillby::meta {

void EventTokenMultiplier::Describe(Fields<EventTokenMultiplier>& fields) {
    FIELD(eventId);
    FIELD(multiplier);
}

void GameEventOperation::Describe(Fields<GameEventOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(eventId).Required();
    FIELD(stats);
}

void JoinEventOperation::Describe(Fields<JoinEventOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(eventId).Required();
    FIELD(eventType);
}

void ZudezIzadProgressOperation::Describe(Fields<ZudezIzadProgressOperation>& fields) {
    fields.Base<GameEventOperation>();
    FIELD(progress);
    FIELD(level);
    FIELD(won).Required();
    FIELD(firstAttemptMultiplier);
}

void ZudezIzadClaimEventOperation::Describe(Fields<ZudezIzadClaimEventOperation>& fields) {
    fields.Base<GameEventOperation>();
    FIELD(position);
}

void GameEventStateCleanUpOperation::Describe(Fields<GameEventStateCleanUpOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(eventTypeStr);
    FIELD(activeEventIds);
}

void ClaimEventRewardOperation::Describe(Fields<ClaimEventRewardOperation>& fields) {
    fields.Base<ClaimItemBundleOperation>();
    FIELD(eventId).Required();
}

// The value that the provider reports replaces the claimed one, even when it is higher: a claim of
// 1 becomes 2 if 2 is in force. Without a provider, or with a report below 1, the claim stands up
// to the limit, so 5 becomes 3 and 2 stays 2.
void SanitizeEventTokenMultiplier(std::optional<EventTokenMultiplier>& claimed, const OperationContext& context,
                                  const IEventInfoProvider* eventInfo) {
    constexpr int MAX_UNCONFIRMED = 3;
    if (!claimed) return;
    if (!context.save.GetGameEventState(claimed->eventId)) {
        claimed->multiplier = 1;
        context.logger.LogWarning("Sanitized event token multiplier due to not being joined in the event");
        return;
    }
    const int inForce = eventInfo ? eventInfo->GetEventTokenMultiplier(claimed->eventId) : 0;
    claimed->multiplier = inForce >= 1 ? inForce : std::min(claimed->multiplier, MAX_UNCONFIRMED);
}

GameEventState* GameEventOperation::GetGameEventState(const OperationContext& context) const {
    GameEventState* state = context.save.GetGameEventState(eventId);
    if (!state) context.logger.LogWarning("Operation failed, event state not found for event id {}", eventId);
    return state;
}

OperationResult JoinEventOperation::Apply(const OperationContext& context) {
    MetaGameSyncedSaveData& save = context.save;
    // Joining twice succeeds without touching the existing state, so its score is kept and no
    // second report of 0 goes out.
    if (save.GetGameEventState(eventId)) return OperationResult::Success;
    save.gameEventStates.push_back({.id = eventId, .type = eventType});
    // League 0 stands for no league yet, so the first join puts the player in league 1, and later
    // joins leave the league as it is.
    if (save.leagueSaveData.currentLeague == 0) save.leagueSaveData.currentLeague = 1;
    if (context.callbacks) context.callbacks->ReportEventProgress(eventId, 0, timestamp);
    return OperationResult::Success;
}

OperationResult GameEventLevelStartOperation::Apply(const OperationContext& context) {
    GameEventState* state = GetGameEventState(context);
    if (!state) return OperationResult::Failure;
    // The flag stays up until a progress operation for the same event clears it, whether the level
    // was won or lost.
    state->playing = true;
    return OperationResult::Success;
}

void ZudezIzadProgressOperation::Sanitize(const OperationContext& context, const IEventInfoProvider* eventInfo) {
    SanitizeEventTokenMultiplier(firstAttemptMultiplier, context, eventInfo);
}

OperationResult ZudezIzadProgressOperation::Apply(const OperationContext& context) {
    GameEventState* state = GetGameEventState(context);
    if (!state) return OperationResult::Failure;
    // This check comes before the first write, so a refused operation leaves the state as it was.
    if (!IsPlausibleCount(FirstAttemptMultiplier())) return RefuseAsImplausible(context);

    // Score and first wins come from the save, and the client supplies just the tries. A packed
    // level of 37 holds 5 tries in its low four bits and 2 first wins above them. The mask keeps
    // the client's tries between 0 and 15.
    ZudezIzadProgress before = ZudezIzadProgress::Unpack(state->progress, state->level);
    before.levelTryouts = ZudezIzadProgress::Unpack(progress, level).levelTryouts;
    const ZudezIzadProgress after = After(before, context.master.economyConfig.zudezIzadConfig);
    GiveGoalRewards(context, before, after);
    state->playing = false;
    state->progress = after.score;
    state->level = after.Pack();
    // A loss leaves the score unchanged, so only a win is reported.
    if (won && context.callbacks) context.callbacks->ReportEventProgress(eventId, after.score, timestamp);
    return OperationResult::Success;
}

// Computes the next standing without changing the operation or the save, so that the caller can
// compare both standings when it pays rewards.
ZudezIzadProgress ZudezIzadProgressOperation::After(const ZudezIzadProgress& before,
                                                    const ZudezIzadConfiguration& config) const {
    ZudezIzadProgress after = before;
    if (!won) {
        // Tries rise up to the number of score values. With 3 values they go 1, 2, 3; a further
        // loss starts again at 0 for operations of a meta version below 10, and stays at 3 from
        // version 10 on.
        if (before.levelTryouts < Count(config.ScoreValues)) {
            ++after.levelTryouts;
        } else if (metaVersion < 10) {
            after.levelTryouts = 0;
        }
        return after;
    }
    int multiplier = 1;
    // The multiplier applies just to a win without a prior loss, and raises both the score and the
    // first wins. With 4 first wins, a multiplier of 3 and 5 points for the level, the player gets
    // 15 points and 7 first wins. Once the maximum of first wins is reached, the multiplier stays
    // 1.
    if (before.levelTryouts == 0 && before.firstWins < ZudezIzadProgress::MAX_FIRST_WINS) {
        multiplier = FirstAttemptMultiplier();
        after.firstWins = std::min(before.firstWins + multiplier, ZudezIzadProgress::MAX_FIRST_WINS);
    }
    // The product is taken in 64 bits so that it cannot overflow before the sum is saturated to an
    // int.
    after.score = SaturateToInt(before.score + int64_t{multiplier} * config.ScoreAfter(before.levelTryouts));
    after.levelTryouts = 0;
    return after;
}

// The 0 takes the place of a win count. Goal ids start at 1, so the start reward's id cannot clash
// with theirs.
std::string ZudezIzadProgressOperation::StartRewardBundleId(std::string_view eventId) {
    return fmt::format("ZudezIzadBox-0-{}", eventId);
}

void ZudezIzadProgressOperation::GiveGoalRewards(const OperationContext& context, const ZudezIzadProgress& before,
                                                 const ZudezIzadProgress& after) const {
    const ZudezIzadConfiguration& config = context.master.economyConfig.zudezIzadConfig;
    const auto give = [&](const std::string& id, const MetaGameRewards& rewards) {
        MetaGameRewardManager::CreateBundle(context, rewards, id, ItemBundle::SourceType::ZudezIzadPersonalGoal,
                                            eventId);
    };
    // The score leaves 0 with the first scoring win, which is what pays the start reward.
    if (before.score == 0 && after.score > 0) give(StartRewardBundleId(eventId), config.startReward);
    // A multiplied win can pass several goals at once, so each count in between is looked up:
    // going from 4 to 7 checks 5, 6 and 7. Counts without a goal pay nothing, and after a loss the
    // loop does not run.
    for (int wins = before.firstWins + 1; wins <= after.firstWins; ++wins) {
        if (const auto* goal = FindBy(config.ZudezIzadPersonalGoals, &LevelBasedConsumableBalance::level, wins))
            give(fmt::format("ZudezIzadBox-{}-{}", wins, eventId), goal->rewards);
    }
}

OperationResult ZudezIzadClaimEventOperation::Apply(const OperationContext& context) {
    GameEventState* state = GetGameEventState(context);
    if (!state) return OperationResult::Failure;
    // The flag makes the claim a one-time step: a second one fails and changes nothing.
    if (state->rewarded) {
        context.logger.LogWarning("Operation failed, event has been rewarded already {}", eventId);
        return OperationResult::Failure;
    }
    state->rewarded = true;
    return OperationResult::Success;
}

OperationResult GameEventStateCleanUpOperation::Apply(const OperationContext& context) {
    if (eventTypeStr.empty()) {
        context.logger.LogWarning("Operation failed, game event type string is empty.");
        return OperationResult::Failure;
    }
    // A missing list is refused, but an empty one is valid: it says that no event is active, and
    // removes each state of this type. States of other types are kept in either case.
    if (!activeEventIds) {
        context.logger.LogWarning("Operation failed, active game event list is null.");
        return OperationResult::Failure;
    }
    std::erase_if(context.save.gameEventStates, [&](const GameEventState& state) {
        const bool isOver = state.type == eventTypeStr && !Contains(*activeEventIds, state.id);
        if (isOver) context.logger.Log("Erasing game event state with id {}", state.id);
        return isOver;
    });
    return OperationResult::Success;
}

// The state is removed whichever result the claim gives, and that result is passed on.
OperationResult ClaimEventRewardOperation::Apply(const OperationContext& context) {
    const OperationResult result = ClaimItemBundleOperation::Apply(context);
    RemoveFirstBy(context.save.gameEventStates, &GameEventState::id, eventId);
    return result;
}

}  // namespace quillby::meta
