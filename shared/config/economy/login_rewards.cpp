/*
 * Chooses which daily reward cycle a player gets and finds the reward for a given long-term login
 * day. Cycles are served in laps over the pool, and a shuffled lap is rebuilt from its number at
 * each request, so no order has to be stored. The Describe functions list the fields of the
 * configuration and saved state records.
 */
#include "shared/config/economy/login_rewards.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "shared/config/board/game_random.h"

namespace quillby {

namespace {

// The same count and lap always have to give the same order, since each lookup recomputes it.
// Changing the seed or the sequence of draws would change which cycle a given order number leads
// to.
std::vector<int> Shuffled(int count, int lap) {
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Doubling in unsigned arithmetic wraps on a huge lap, where signed arithmetic would overflow.
    GameRandom random(static_cast<int>(2u * static_cast<unsigned>(lap)));
    for (int index = count - 1; index >= 1; --index) std::swap(order[index], order[random.Range(0, index)]);
    return order;
}

// Avoids opening a lap with the cycle that closed the shuffle before it.
std::vector<int> OrderOfLap(int count, int lap) {
    // The front and back reads below need at least one cycle; GetCycleForOrder returns early on an
    // empty pool.
    std::vector<int> order = Shuffled(count, lap);
    if (order.front() == Shuffled(count, lap - 1).back()) std::swap(order.front(), order[count / 2]);
    return order;
}

}  // namespace

void DailyReward::Describe(Fields<DailyReward>& fields) {
    FIELD(rewards);
}

void DailyRewardCycle::Describe(Fields<DailyRewardCycle>& fields) {
    FIELD(rewardsCycle);
}

void CyclePool::Describe(Fields<CyclePool>& fields) {
    FIELD(randomizedCycles);
    FIELD(cycles);
}

void HeadlineDailyPool::Describe(Fields<HeadlineDailyPool>& fields) {
    FIELD(headlineIds);
}

void HeadlinesConfig::Describe(Fields<HeadlinesConfig>& fields) {
    FIELD(weekdays);
}

void DailyLoginBonusConfig::Describe(Fields<DailyLoginBonusConfig>& fields) {
    FIELD(enabled);
    FIELD(hideFutureRewards);
    FIELD(cyclePool);
    FIELD(headlinesConfig);
}

void LongTermReward::Describe(Fields<LongTermReward>& fields) {
    FIELD(day);
    FIELD(rewards);
}

void LongTermLoginBonusConfig::Describe(Fields<LongTermLoginBonusConfig>& fields) {
    FIELD(enabled);
    FIELD(rewards);
}

void WelcomeBackReward::Describe(Fields<WelcomeBackReward>& fields) {
    FIELD(day);
    FIELD(rewards);
}

void WelcomeBackGiftConfiguration::Describe(Fields<WelcomeBackGiftConfiguration>& fields) {
    FIELD(enabled);
    FIELD(rewards);
}

void DailyLoginBonusState::Describe(Fields<DailyLoginBonusState>& fields) {
    FIELD(lastClaimTimestamp);
    FIELD(cyclesComplete);
    FIELD(currentCycleStreak);
    FIELD(clockBehindTimestamp);
}

void LongTermLoginBonusState::Describe(Fields<LongTermLoginBonusState>& fields) {
    FIELD(totalDaysPlayed);
    FIELD(lastIncrementTimestamp);
}

void WelcomeBackGiftState::Describe(Fields<WelcomeBackGiftState>& fields) {
    FIELD(lastRegisteredTimestamp);
}

// Order counts from zero across laps. With 4 cycles, order 9 is lap 2, index 1. An empty pool or a
// negative order gives null.
const DailyRewardCycle* DailyLoginBonusConfig::GetCycleForOrder(int order) const {
    const int count = static_cast<int>(cyclePool.cycles.size());
    if (count == 0 || order < 0) return nullptr;
    const int lap = order / count;
    const int index = order % count;
    // The first lap follows the configured order even when randomizing is on; shuffling begins
    // with lap 1.
    return &cyclePool.cycles[lap != 0 && cyclePool.randomizedCycles ? OrderOfLap(count, lap)[index] : index];
}

// Needs an exact day and gives null for days without a reward.
const LongTermReward* LongTermLoginBonusConfig::FindReward(int day) const {
    // Searching from the back makes the last entry win when a day is listed twice.
    const auto found = std::ranges::find(rewards.rbegin(), rewards.rend(), day, &LongTermReward::day);
    return found == rewards.rend() ? nullptr : &*found;
}

}  // namespace quillby
