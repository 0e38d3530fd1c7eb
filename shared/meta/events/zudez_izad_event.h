#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/record/record.h"
#include "shared/meta/events/leaderboards.h"
#include "shared/meta/events/scheduled_event.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby::meta {

// The league race: every level won earns donuts, the more the fewer tries it took. The server keeps the leagues and
// their leaderboards. Whoever shows the race calls its hooks, in the order given here, around every level.
class ZudezIzadEvent : public ScheduledEvent, public IRankedGameEvent {
public:
    static constexpr char TYPE_STR[] = "COLLECTION";
    static constexpr int LEAGUE_TIER_COUNT = 6;

    struct Data : Schedule {
        std::optional<Leaderboards> leaderboard;
        std::vector<CompetitiveLeagueConfig> leagueConfigs;

        // Reports each fault of the leagues.
        bool Validate(MetaGameLogger& logger) const;

        static void Describe(Fields<Data>& fields);
    };

    ZudezIzadEvent(MetaGame& metaGame, std::string playerTag)
        : ScheduledEvent(metaGame), m_playerTag(std::move(playerTag)) {}

    const Data& Config() const override { return m_data; }
    // Also reads the saved progress and, at its first set-up since the game began, counts an abandoned level as a
    // failed try.
    void SetConfig(Data data);
    const std::vector<CompetitiveLeagueConfig>& LeagueConfigs() const { return m_data.leagueConfigs; }

    const std::optional<Leaderboards>& Leaderboard() const override { return m_data.leaderboard; }
    int Score() const override;
    // Equal scores share the better rank.
    int Rank() const override;

    int Progress() const { return m_progress.score; }
    int LevelTryouts() const { return m_progress.levelTryouts; }
    int FirstWins() const { return m_progress.firstWins; }
    // What winning the level would give, before any multiplier.
    int GetCurrentTokenCount(const LevelOutcome& outcome = {}) const override;
    // True from joining until the result has been shown.
    bool HasPendingReward() const override;

    void OnLevelPreStarted();
    void OnLevelStarted();
    void OnLevelCompleted(const std::optional<EventTokenMultiplier>& tokenMultiplier);
    void OnLevelFailed();
    // A level that was begun during the race stops counting once the grace period after its end has passed.
    void CheckOvertime();

    // Of the current or the last level.
    bool WasActiveAtLevelStart() const { return m_wasActiveAtLevelStart; }
    // Once the level start popup has shown what the last level did in the race.
    void ClearWasActiveAtLevelStart() { m_wasActiveAtLevelStart = false; }
    int FirstWinsAtLevelStart() const { return m_firstWinsAtLevelStart; }
    // Of the last win that counted.
    int LastGivenScore() const { return m_lastGivenScore; }
    int LastGivenTryouts() const { return m_lastGivenTryouts; }
    const std::optional<EventTokenMultiplier>& LastGivenScoreMultiplier() const { return m_lastGivenScoreMultiplier; }

private:
    void CheckRageQuit();
    void CountLevel();
    bool RecordResult(bool won, const std::optional<EventTokenMultiplier>& tokenMultiplier);
    void RefreshProgress();

    Data m_data;
    std::string m_playerTag;
    ZudezIzadProgress m_progress;
    bool m_isPlayingLevel = false;
    bool m_wasActiveAtLevelStart = false;
    int m_firstWinsAtLevelStart = 0;
    int m_lastGivenScore = 0;
    int m_lastGivenTryouts = 0;
    std::optional<EventTokenMultiplier> m_lastGivenScoreMultiplier;
};

}  // namespace quillby::meta
