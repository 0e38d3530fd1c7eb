#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/record/record.h"
#include "shared/config/session_configuration.h"
#include "shared/meta/events/scheduled_event.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby::meta {

// One tier of the win streak's ladder.
struct WinStreakLevel {
    int requiredWinStreak = 0;          // The wins that complete it, counted from the tier below.
    std::vector<std::string> boosters;  // Given while it is the highest tier completed.

    static void Describe(Fields<WinStreakLevel>& fields);
};

// A player's place on the ladder. The saved state holds it packed into one number.
class WinStreakProgress {
public:
    static constexpr int MAX_STREAK = 2047;
    static constexpr int MAX_PROGRESS = 511;
    static constexpr int MAX_RECORD = 2047;

    WinStreakProgress() = default;
    WinStreakProgress(int packed, std::vector<WinStreakLevel> ladder, bool resetToZero);
    int Pack() const { return m_streak | m_progress << PROGRESS_SHIFT | m_record << RECORD_SHIFT; }

    int Streak() const { return m_streak; }
    int Record() const { return m_record; }
    // The wins that count on the ladder.
    int Progress() const { return m_progress; }
    std::vector<int> Tiers() const;
    int TotalNumberOfStreakLevels() const { return WinsForRewardLevel(static_cast<int>(m_ladder.size())); }

    // The tiers completed.
    int RewardLevel() const { return GetRewardLevelForProgress(m_progress); }
    int GetRewardLevelForProgress(int progress) const;
    // The wins made in the tier under way, and its size. Both are 0 at the top.
    int ProgressInCurrentRewardLevel() const;
    int RequiredForNextRewardLevel() const;
    std::vector<PreGameBooster> Boosters() const;

    void CountWin();
    // Ends the streak, and costs the whole ladder or one tier.
    void CountFailure();

private:
    static constexpr int PROGRESS_SHIFT = 11;
    static constexpr int RECORD_SHIFT = 20;

    int WinsForRewardLevel(int rewardLevel) const;

    int m_streak = 0;
    int m_progress = 0;
    int m_record = 0;
    std::vector<WinStreakLevel> m_ladder;
    bool m_resetToZero = false;
};

// Stores the player's place on the ladder, packed by `WinStreakProgress`, and ends the level.
struct WinStreakProgressOperation : GameEventOperation {
    int progress = 0;

    explicit WinStreakProgressOperation(std::string event = {}, int progress = 0)
        : GameEventOperation(OperationType::WinStreakProgress, std::move(event)), progress(progress) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<WinStreakProgressOperation>& fields);
};

// Rewards wins in a row with boosters at the start of the next level. Whoever shows the event calls its hooks around
// every level.
class WinStreakEvent : public ScheduledEvent {
public:
    static constexpr char TYPE_STR[] = "WIN_STREAK";

    struct Data : Schedule {
        std::vector<WinStreakLevel> streakLevels;  // Lowest first.
        bool resetToZero = false;
        std::string skin;

        bool Validate() const { return Schedule::Validate() && !streakLevels.empty(); }

        static void Describe(Fields<Data>& fields);
    };

    using ScheduledEvent::ScheduledEvent;

    const Data& Config() const override { return m_data; }
    // Also reads the saved progress and, at its first set-up since the game began, counts an abandoned level as failed.
    void SetConfig(Data data);
    bool ShouldResetAfterFail() const { return m_data.resetToZero; }
    // Null for level 0 and beyond the ladder.
    const std::vector<std::string>* GetRewardLevelBoosterIds(int rewardLevel) const;

    int Progress() const { return m_progress.Progress(); }
    int Streak() const { return m_progress.Streak(); }
    int StreakRecord() const { return m_progress.Record(); }
    int RewardLevel() const { return m_progress.RewardLevel(); }
    int GetRewardLevelForProgress(int progress) const { return m_progress.GetRewardLevelForProgress(progress); }
    int ProgressInCurrentRewardLevel() const { return m_progress.ProgressInCurrentRewardLevel(); }
    int RequiredForNextRewardLevel() const { return m_progress.RequiredForNextRewardLevel(); }
    int TotalNumberOfStreakLevels() const { return m_progress.TotalNumberOfStreakLevels(); }
    std::vector<int> Tiers() const { return m_progress.Tiers(); }
    std::vector<PreGameBooster> Boosters() const { return m_progress.Boosters(); }

    void OnLevelStarted();
    void OnLevelCompleted();
    void OnLevelFailed();
    // A level left before its first move ends without a win or a loss, and so is not taken for one abandoned.
    void OnLevelLeftUnplayed() { EndLevel(); }

    // Whether a streak is on, its progress within the ladder and the player's record; 0 each without a streak.
    static void AddPlayerState(const WinStreakEvent* active, EventPlayerState& state);

private:
    void CheckRageQuit();
    void RefreshProgress();
    void EndLevel();

    Data m_data;
    WinStreakProgress m_progress;
    bool m_isPlayingLevel = false;
};

}  // namespace quillby::meta
