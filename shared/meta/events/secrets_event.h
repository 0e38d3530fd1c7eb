#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/record/record.h"
#include "shared/config/levels/level_pool.h"
#include "shared/meta/events/leaderboards.h"
#include "shared/meta/events/scheduled_event.h"

namespace quillby::meta {

// One week of the Secrets mode: a leaderboard of the tokens collected, a cap on the secret reports, and an order of
// levels that is the same for all who play that week.
class SecretsEvent : public ScheduledEvent, public IRankedGameEvent {
public:
    static constexpr char TYPE_STR[] = "SECRETS";

    struct Data : Schedule {
        int levelCount = 0;                       // The length of the level order.
        std::vector<int> levelDifficultyPattern;  // Repeated along the level order.
        std::vector<std::vector<Reward>> rewards;
        std::optional<Leaderboards> leaderboard;
        int maxSecret = 0;  // The highest secret report that can be reached this week.
        int week = 0;
        int maxWeek = 0;

        bool Validate() const;

        static void Describe(Fields<Data>& fields);
    };

    SecretsEvent(MetaGame& metaGame, std::string playerTag)
        : ScheduledEvent(metaGame), m_playerTag(std::move(playerTag)) {}

    const Data& Config() const override { return m_data; }
    void SetConfig(Data data);
    int MaxSecret() const { return m_data.maxSecret; }
    int Week() const { return m_data.week; }
    int MaxWeek() const { return m_data.maxWeek; }
    const std::vector<std::vector<Reward>>& Rewards() const { return m_data.rewards; }
    int Seed() const { return static_cast<int>(m_data.start); }

    const std::optional<Leaderboards>& Leaderboard() const override { return m_data.leaderboard; }
    int Score() const override;
    int Rank() const override;

    // The tokens collected, and the levels won, in this week.
    int Progress() const;
    int LevelProgress() const;
    // It has ended, and its result has arrived.
    bool IsFinished() const { return IsEnded() && HasPendingReward(); }
    int GetCurrentTokenCount(const LevelOutcome& outcome) const override;

    // A player's very first Secrets levels are the pool's tutorial levels. -1, or a short list, when there is no pool.
    int GetNextLevelId(const LevelFTUEDifficultyPool& pool);
    std::vector<int> GetNextLevelIds(const LevelFTUEDifficultyPool& pool, int numLevelsToGet);
    int GetLevelIdByIndex(int index, const LevelDifficultyPool& pool);
    // Each difficulty walks its own list by its own stride, and the pattern interleaves the walks. A difficulty without
    // levels is passed over.
    static std::vector<int> PrepareLevelCache(const LevelDifficultyPool& pool, std::span<const int> pattern, int seed,
                                              int levelCount);

private:
    ItemBundle::SourceType RewardSource() const override { return ItemBundle::SourceType::SecretsLeaderboard; }

    Data m_data;
    std::string m_playerTag;
    std::vector<int> m_levelList;  // Made at first need, and then kept whatever is announced later.
};

}  // namespace quillby::meta
