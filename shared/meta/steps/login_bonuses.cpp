/*
 * Turns the server's clock into login rewards, which are left in the save as bundles to be
 * claimed. GameServerLogic runs the weekly and long-term counters first, then the welcome-back
 * check. Each compares a stored time stamp with the current one by calendar day and moves it on
 * when a new day has come. An unclaimed weekly or long-term bundle pauses its own counter before
 * that counter's state is touched.
 */
#include "shared/meta/steps/login_bonuses.h"

#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "base/saturating.h"
#include "shared/config/lookup.h"
#include "shared/meta/steps/reward_manager.h"

namespace quillby::meta {

namespace {

using Source = ItemBundle::SourceType;

// The welcome-back gift is for players who have won more levels than this.
constexpr int WELCOME_BACK_AFTER_PROGRESS = 35;

// Both times are cut to their dates first, so 23:59 to 00:01 is one day and 00:01 to 23:59 is
// none. The result is negative when the clock has gone back.
int DaysBetween(int64_t earlier, int64_t later) {
    return (DateTime::FromUnixMilliseconds(later).Date() - DateTime::FromUnixMilliseconds(earlier).Date()).Days();
}

bool IsLoginIncrement(int64_t previous, int64_t current) {
    return DaysBetween(previous, current) > 0;
}

void Give(const OperationContext& context, const ConsumableBalances& rewards, const std::string& id, Source source,
          const std::string& sourceId) {
    // An empty reward makes no bundle, so a day without one does not leave the counter waiting for
    // a claim.
    if (!rewards.empty()) MetaGameRewardManager::CreateBundle(context, {.consumables = rewards}, id, source, sourceId);
}

void GiveDailyReward(const OperationContext& context, const DailyLoginBonusConfig& config,
                     const DailyLoginBonusState& state) {
    const DailyRewardCycle* cycle = config.GetCycleForOrder(state.cyclesComplete);
    const DailyReward* reward = cycle ? ElementAt(cycle->rewardsCycle, state.currentCycleStreak) : nullptr;
    // A day without a configured reward has still been counted by the caller; it just brings no
    // bundle.
    if (!reward) return;
    // The id carries the cycle's index in the pool, the source id the running number of cycles.
    // With 5 cycles complete, streak 3 and the cycle at index 1, they are DailyLoginWeekly1-3 and
    // DailyLoginWeekly-5-3. The subtraction needs cycle to point into that same pool.
    Give(context, reward->rewards,
         fmt::format("DailyLoginWeekly{}-{}", cycle - config.cyclePool.cycles.data(), state.currentCycleStreak),
         Source::DailyLoginWeekly,
         fmt::format("DailyLoginWeekly-{}-{}", state.cyclesComplete, state.currentCycleStreak));
}

// Whether the weekly bonus's day has come, and so whether `state` changes. A clock put back behind the last claim
// would hold the bonus until it caught up; instead the days count on from the one on which it was found behind. The
// day of the claim itself, once the clock comes to it again, is not paid twice, and neither is a day to which the clock
// is put back once more.
enum class WeeklyDay { Due, NotYet, FoundBehind };

// Suppose the last claim was on day 10 and the clock goes back to day 4: that day is marked and
// pays nothing, day 5 is due and becomes the mark, and a return to day 3 is not due. Day 10 clears
// the mark without paying, and day 11 is due as usual.
WeeklyDay WeeklyDayAt(DailyLoginBonusState& state, int64_t now) {
    if (DaysBetween(state.lastClaimTimestamp, now) >= 0) {
        // The mark is cleared before the day is judged, so that a due day is written to
        // lastClaimTimestamp. On the day of the claim itself, FoundBehind reports that clearing as
        // a change.
        const bool wasBehind = std::exchange(state.clockBehindTimestamp, 0) != 0;
        if (IsLoginIncrement(state.lastClaimTimestamp, now)) return WeeklyDay::Due;
        return wasBehind ? WeeklyDay::FoundBehind : WeeklyDay::NotYet;
    }
    if (state.clockBehindTimestamp == 0) {
        state.clockBehindTimestamp = now;
        return WeeklyDay::FoundBehind;
    }
    return IsLoginIncrement(state.clockBehindTimestamp, now) ? WeeklyDay::Due : WeeklyDay::NotYet;
}

bool CountWeeklyLogin(const OperationContext& context, int64_t now) {
    const DailyLoginBonusConfig& config = context.master.economyConfig.dailyLoginBonusConfig;
    DailyLoginBonusState& state = context.save.dailyLoginBonusState;
    // Has to come before WeeklyDayAt, which may change the state even when no day is due.
    if (!config.enabled || context.save.GetBundle(Source::DailyLoginWeekly)) return false;
    const WeeklyDay day = WeeklyDayAt(state, now);
    if (day != WeeklyDay::Due) return day == WeeklyDay::FoundBehind;

    if (!state.IsFirstLogin()) {
        // Missed days neither reset the streak nor skip rewards: a return after five days moves it
        // on by one. From DAYS_IN_CYCLE - 1 it wraps to 0, which completes a cycle.
        state.currentCycleStreak = SaturatingAdd(state.currentCycleStreak, 1) % DailyLoginBonusConfig::DAYS_IN_CYCLE;
        if (state.currentCycleStreak == 0) state.cyclesComplete = SaturatingAdd(state.cyclesComplete, 1);
    }
    (state.clockBehindTimestamp != 0 ? state.clockBehindTimestamp : state.lastClaimTimestamp) = now;
    // Comes after the streak and the cycle have moved on, since it reads the reward for the day
    // just counted.
    GiveDailyReward(context, config, state);
    return true;
}

bool CountLongTermLogin(const OperationContext& context, int64_t now) {
    const LongTermLoginBonusConfig& config = context.master.economyConfig.longTermLoginBonusConfig;
    LongTermLoginBonusState& state = context.save.longTermLoginBonusState;
    if (!config.enabled || context.save.GetBundle(Source::DailyLoginLongTerm)) return false;
    // No mark is kept for a clock that went back: counting resumes on the first day after the last
    // one counted.
    if (!IsLoginIncrement(state.lastIncrementTimestamp, now)) return false;

    state.lastIncrementTimestamp = now;
    state.totalDaysPlayed = SaturatingAdd(state.totalDaysPlayed, 1);
    if (const LongTermReward* reward = config.FindReward(state.totalDaysPlayed)) {
        const std::string id = fmt::format("DailyLoginLongTerm-{}", state.totalDaysPlayed);
        Give(context, reward->rewards, id, Source::DailyLoginLongTerm, id);
    }
    return true;
}

// The days of absence that earned the gift which is waiting, recognised by its contents; 0 without one.
int WorthOfHeldGift(const MetaGameSyncedSaveData& save, const WelcomeBackGiftConfiguration& config) {
    for (const ItemBundle& bundle : save.bundles) {
        if (bundle.source != Source::WelcomeBackGift) continue;
        for (const WelcomeBackReward& reward : config.rewards) {
            // True when the bundle's consumables run out before any difference, that is, when they
            // match the start of the reward's list in the same order.
            if (std::ranges::mismatch(bundle.consumables, reward.rewards).in1 == bundle.consumables.end())
                return reward.day;
        }
    }
    return 0;
}

void GiveWelcomeBackGift(const OperationContext& context, const WelcomeBackGiftConfiguration& config, int daysAway) {
    if (!config.enabled || !WelcomeBackGift::IsUnlocked(context.save)) return;
    const WelcomeBackReward* best = nullptr;
    for (const WelcomeBackReward& reward : config.rewards) {
        // Takes the longest absence that was reached: with rewards for 3, 7 and 14 days, 10 days
        // away earn the one for 7.
        if (reward.day <= daysAway && (!best || reward.day > best->day)) best = &reward;
    }
    // Has to be settled before the removal below. A waiting gift worth 7 days stays when 7 is
    // earned again, and one worth 3 gives way.
    if (!best || best->day <= WorthOfHeldGift(context.save, config)) return;
    MetaGameRewardManager::RemoveExistingBundle(context, Source::WelcomeBackGift);
    const std::string id = fmt::format("WelcomeBackGift-{}", best->day);
    Give(context, best->rewards, id, Source::WelcomeBackGift, id);
}

}  // namespace

bool DailyLogin::OnBeforeOperationsApplied(const OperationContext& context, int64_t serverTimestamp) {
    // Both results are stored before they are combined, because || between the calls would skip
    // the second counter whenever the first changed something.
    const bool weekly = CountWeeklyLogin(context, serverTimestamp);
    const bool longTerm = CountLongTermLogin(context, serverTimestamp);
    return weekly || longTerm;
}

bool WelcomeBackGift::IsUnlocked(const MetaGameSyncedSaveData& save) {
    return save.sagaProgress > WELCOME_BACK_AFTER_PROGRESS;
}

bool WelcomeBackGift::OnBeforeOperationsApplied(const OperationContext& context, int64_t serverTimestamp) {
    const std::optional<WelcomeBackGiftConfiguration>& config = context.master.economyConfig.welcomeBackGiftConfig;
    int64_t& lastSeen = context.save.welcomeBackGiftState.lastRegisteredTimestamp;
    // 0 means that no visit is registered yet. The first one sets the starting point and earns
    // nothing, and without a configuration it stays unset.
    if (lastSeen == 0) {
        if (!config) return false;
    } else {
        const int daysAway = DaysBetween(lastSeen, serverTimestamp);
        // Also covers a clock that went back, in which case the later time stamp is kept.
        if (daysAway < 1) return false;
        if (config) GiveWelcomeBackGift(context, *config, daysAway);
    }
    // Moves on with each new day, gift or not, so an absence is measured from the last day seen.
    lastSeen = serverTimestamp;
    return true;
}

bool GameServerLogic::OnBeforeOperationsApplied(const OperationContext& context, int64_t serverTimestamp) {
    context.logger.Log("GameServerLogic.OnBeforeOperationsApplied");
    const bool login = DailyLogin::OnBeforeOperationsApplied(context, serverTimestamp);
    const bool welcomeBack = WelcomeBackGift::OnBeforeOperationsApplied(context, serverTimestamp);
    return login || welcomeBack;
}

}  // namespace quillby::meta
