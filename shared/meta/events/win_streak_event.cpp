/*
 * Moves the player up a ladder of tiers with each win and back down on a failure, and gives the
 * boosters of the highest tier completed. Streak, ladder progress and record travel as one packed
 * number. A level's end changes them in memory, applies the packed number as an operation and then
 * reads the save back, so the save has the last word. Setting the configuration reads the save
 * first and then settles an abandoned level.
 */
#include "shared/meta/events/win_streak_event.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "base/saturating.h"
#include "shared/config/board/game_random.h"
#include "shared/config/lookup.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby::meta {

void WinStreakLevel::Describe(Fields<WinStreakLevel>& fields) {
    FIELD(requiredWinStreak);
    FIELD(boosters);
}

void WinStreakEvent::Data::Describe(Fields<Data>& fields) {
    fields.Base<Schedule>();
    FIELD(streakLevels);
    FIELD(resetToZero);
    FIELD(skin);
}

void WinStreakProgressOperation::Describe(Fields<WinStreakProgressOperation>& fields) {
    fields.Base<GameEventOperation>();
    FIELD(progress).Required();
}

OperationResult WinStreakProgressOperation::Apply(const OperationContext& context) {
    GameEventState* state = GetGameEventState(context);
    // Without a saved state for the event there is nowhere to store progress, so nothing changes.
    if (!state) return OperationResult::Failure;
    state->playing = false;
    state->progress = progress;
    return OperationResult::Success;
}

// Bits 0 to 10 hold the streak, 11 to 19 the progress and 20 to 30 the record, which leaves the
// sign bit clear. Streak 5, progress 3 and record 7 pack to 5 + 6144 + 7340032 = 7346181.
WinStreakProgress::WinStreakProgress(int packed, std::vector<WinStreakLevel> ladder, bool resetToZero)
    : m_streak(packed & MAX_STREAK),
      m_progress((packed >> PROGRESS_SHIFT) & MAX_PROGRESS),
      m_record((packed >> RECORD_SHIFT) & MAX_RECORD),
      m_ladder(std::move(ladder)),
      m_resetToZero(resetToZero) {}

std::vector<int> WinStreakProgress::Tiers() const {
    std::vector<int> tiers;
    for (const WinStreakLevel& tier : m_ladder) tiers.push_back(tier.requiredWinStreak);
    return tiers;
}

// Adds up tier sizes: tiers of 1, 2 and 3 wins are completed at 1, 3 and 6 wins. Zero or less
// gives 0, but the level must not exceed the ladder's size, as the index is not checked.
int WinStreakProgress::WinsForRewardLevel(int rewardLevel) const {
    int wins = 0;
    for (int tier = 0; tier < rewardLevel; ++tier) wins = SaturatingAdd(wins, m_ladder[tier].requiredWinStreak);
    return wins;
}

// With tiers of 1, 2 and 3 wins, progress 4 passes the totals 1 and 3 but not 6, so the level is
// 2.
int WinStreakProgress::GetRewardLevelForProgress(int progress) const {
    int level = 0;
    while (level < Count(m_ladder) && WinsForRewardLevel(level + 1) <= progress) ++level;
    return level;
}

int WinStreakProgress::ProgressInCurrentRewardLevel() const {
    const int level = RewardLevel();
    return level < Count(m_ladder) ? m_progress - WinsForRewardLevel(level) : 0;
}

int WinStreakProgress::RequiredForNextRewardLevel() const {
    const WinStreakLevel* tier = ElementAt(m_ladder, RewardLevel());
    return tier ? tier->requiredWinStreak : 0;
}

std::vector<PreGameBooster> WinStreakProgress::Boosters() const {
    // Level 2 has its boosters at index 1. With no tier completed the index is -1, which finds no
    // tier and gives no boosters.
    const WinStreakLevel* tier = ElementAt(m_ladder, RewardLevel() - 1);
    if (!tier) return {};
    // Seeded by the progress, so that asking twice shows and gives the same rockets.
    GameRandom random(m_progress);
    std::vector<PreGameBooster> boosters;
    for (std::string id : tier->boosters) {
        if (id == "PreGameBoosterRocket")
            id = random.Range(0, 100) < 50 ? "PreGameBoosterRocketHorizontal" : "PreGameBoosterRocketVertical";
        boosters.push_back({std::move(id), PreGameBooster::Source::Reward});
    }
    return boosters;
}

void WinStreakProgress::CountWin() {
    // The limits are the widths of the packed fields; a larger value would spill into its
    // neighbour in Pack.
    m_streak = std::min(m_streak + 1, MAX_STREAK);
    m_progress = std::min(m_progress + 1, MAX_PROGRESS);
    m_record = std::max(m_record, m_streak);
}

void WinStreakProgress::CountFailure() {
    m_streak = 0;
    // Falls back to where the last completed tier began: with tiers of 1, 2 and 3 wins, progress 4
    // drops to 1, and progress 1 drops to 0.
    m_progress = m_resetToZero ? 0 : std::max(WinsForRewardLevel(RewardLevel() - 1), 0);
}

void WinStreakEvent::SetConfig(Data data) {
    m_data = std::move(data);
    m_isAlive = true;
    // Must come before the abandoned level check, which reads the progress and may lower it.
    RefreshProgress();
    CheckRageQuit();
}

void WinStreakEvent::RefreshProgress() {
    m_progress =
        WinStreakProgress(State().value_or(GameEventState{}).progress, m_data.streakLevels, m_data.resetToZero);
}

void WinStreakEvent::CheckRageQuit() {
    // A configuration can arrive in the middle of a level, and that level must not be taken for an
    // abandoned one.
    if (m_isPlayingLevel || !m_metaGame.EventManager().TakeAbandonedLevelCheck(Id())) return;
    if (Progress() >= 1 && WasLevelAbandoned()) OnLevelFailed();
}

void WinStreakEvent::AddPlayerState(const WinStreakEvent* active, EventPlayerState& state) {
    state.emplace_back("streak_event", active ? 1 : 0);
    // Progress goes on rising past the top of the ladder, so the reported value is capped at its
    // total.
    state.emplace_back("streak_level", active ? std::min(active->Progress(), active->TotalNumberOfStreakLevels()) : 0);
    state.emplace_back("streak_record", active ? active->StreakRecord() : 0);
}

const std::vector<std::string>* WinStreakEvent::GetRewardLevelBoosterIds(int rewardLevel) const {
    // Widened before subtracting, so that even the smallest int cannot overflow.
    const WinStreakLevel* tier = ElementAt(m_data.streakLevels, int64_t{rewardLevel} - 1);
    return tier ? &tier->boosters : nullptr;
}

void WinStreakEvent::OnLevelStarted() {
    m_isPlayingLevel = true;
    TryJoinEvent();
    m_metaGame.OperationManager().Apply(GameEventLevelStartOperation(Id()));
}

void WinStreakEvent::OnLevelCompleted() {
    m_progress.CountWin();
    EndLevel();
}

void WinStreakEvent::OnLevelFailed() {
    m_progress.CountFailure();
    EndLevel();
}

// The progress is what the save took: a streak that has not been joined, such as one announced during the level in
// place of the one that it began under, counts nothing.
void WinStreakEvent::EndLevel() {
    m_isPlayingLevel = false;
    m_metaGame.OperationManager().Apply(WinStreakProgressOperation(Id(), m_progress.Pack()));
    RefreshProgress();
}

}  // namespace quillby::meta
