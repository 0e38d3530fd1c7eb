#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/economy/consumable.h"

namespace quillby {

struct DailyReward {
    ConsumableBalances rewards;

    static void Describe(Fields<DailyReward>& fields);
};

// A week of daily rewards.
struct DailyRewardCycle {
    std::vector<DailyReward> rewardsCycle;

    static void Describe(Fields<DailyRewardCycle>& fields);
};

struct CyclePool {
    bool randomizedCycles = true;
    std::vector<DailyRewardCycle> cycles;

    static void Describe(Fields<CyclePool>& fields);
};

struct HeadlineDailyPool {
    std::vector<std::string> headlineIds;

    static void Describe(Fields<HeadlineDailyPool>& fields);
};

struct HeadlinesConfig {
    std::vector<HeadlineDailyPool> weekdays;

    static void Describe(Fields<HeadlinesConfig>& fields);
};

// One reward a day, in weekly cycles. The cycles run in order once, then lap after lap in a shuffled order that is
// the same for every player.
struct DailyLoginBonusConfig {
    static constexpr int DAYS_IN_CYCLE = 7;

    bool enabled = false;
    bool hideFutureRewards = false;
    CyclePool cyclePool;
    HeadlinesConfig headlinesConfig;

    // The cycle that follows `order` completed ones. Null for a negative order, or when there are no cycles.
    const DailyRewardCycle* GetCycleForOrder(int order) const;

    static void Describe(Fields<DailyLoginBonusConfig>& fields);
};

struct LongTermReward {
    int day = 0;  // Days played.
    ConsumableBalances rewards;

    static void Describe(Fields<LongTermReward>& fields);
};

struct LongTermLoginBonusConfig {
    bool enabled = false;
    std::vector<LongTermReward> rewards;

    // Of several entries for one day, the last counts.
    const LongTermReward* FindReward(int day) const;

    static void Describe(Fields<LongTermLoginBonusConfig>& fields);
};

struct WelcomeBackReward {
    int day = 0;  // Days away.
    ConsumableBalances rewards;

    static void Describe(Fields<WelcomeBackReward>& fields);
};

struct WelcomeBackGiftConfiguration {
    bool enabled = false;
    std::vector<WelcomeBackReward> rewards;

    static void Describe(Fields<WelcomeBackGiftConfiguration>& fields);
};

// The time stamps below are UTC milliseconds since 1970.

struct DailyLoginBonusState {
    int64_t lastClaimTimestamp = 0;
    int cyclesComplete = 0;
    int currentCycleStreak = 0;  // The day within the cycle, from 0.
    // While the clock is behind the last claim (it was put back after the claim): the day from which the bonus goes
    // on counting, which is the day the clock was found behind, or the last bonus paid since. 0 otherwise.
    int64_t clockBehindTimestamp = 0;

    bool IsFirstLogin() const { return *this == DailyLoginBonusState{}; }
    bool operator==(const DailyLoginBonusState&) const = default;

    static void Describe(Fields<DailyLoginBonusState>& fields);
};

struct LongTermLoginBonusState {
    int totalDaysPlayed = 0;
    int64_t lastIncrementTimestamp = 0;

    bool IsFirstLogin() const { return *this == LongTermLoginBonusState{}; }
    bool operator==(const LongTermLoginBonusState&) const = default;

    static void Describe(Fields<LongTermLoginBonusState>& fields);
};

struct WelcomeBackGiftState {
    int64_t lastRegisteredTimestamp = 0;

    bool operator==(const WelcomeBackGiftState&) const = default;

    static void Describe(Fields<WelcomeBackGiftState>& fields);
};

}  // namespace quillby
