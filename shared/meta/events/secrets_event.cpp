/*
 * Chooses the week's levels and reads the player's score, rank and progress. Level ids come from
 * the pool's tutorial levels until those are used up, and then from an order shuffled with the
 * event's start time as its seed. The saved level count is the position in that order, so it
 * decides where the next request begins.
 */
#include "shared/meta/events/secrets_event.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "base/saturating.h"
#include "shared/config/board/game_random.h"
#include "shared/config/lookup.h"
#include "shared/meta/meta_game.h"

namespace quillby::meta {

void SecretsEvent::Data::Describe(Fields<Data>& fields) {
    fields.Base<Schedule>();
    FIELD(levelCount);
    FIELD(levelDifficultyPattern);
    FIELD(rewards);
    FIELD(leaderboard);
    FIELD(maxSecret);
    FIELD(week);
    FIELD(maxWeek);
}

bool SecretsEvent::Data::Validate() const {
    return Schedule::Validate() && !levelDifficultyPattern.empty() && levelCount >= 1 && levelThreshold >= 1 &&
           maxSecret >= 1 && week >= 1 && maxWeek >= week;
}

void SecretsEvent::SetConfig(Data data) {
    m_data = std::move(data);
    m_isAlive = true;
}

int SecretsEvent::Score() const {
    return m_data.leaderboard ? m_data.leaderboard->GetScore(m_playerTag) : -1;
}

int SecretsEvent::Rank() const {
    return m_data.leaderboard ? m_data.leaderboard->GetRank(m_playerTag) : -1;
}

int SecretsEvent::Progress() const {
    return State().value_or(GameEventState{}).progress;
}

int SecretsEvent::LevelProgress() const {
    return State().value_or(GameEventState{}).level;
}

int SecretsEvent::GetCurrentTokenCount(const LevelOutcome& outcome) const {
    const auto* tokens = FindBy(outcome.metaCollectiblesCollected, &ConsumableBalance::type,
                                std::string_view(ConsumableType::SecretToken));
    return tokens ? SaturateToInt(tokens->amount) : 0;
}

int SecretsEvent::GetNextLevelId(const LevelFTUEDifficultyPool& pool) {
    const std::vector<int> next = GetNextLevelIds(pool, 1);
    return next.empty() ? -1 : next.front();
}

std::vector<int> SecretsEvent::GetNextLevelIds(const LevelFTUEDifficultyPool& pool, int numLevelsToGet) {
    std::vector<int> levelIds;
    // Starts at the total of Secrets levels played, not the weekly count. With 3 tutorial levels
    // and 1 played, a request for 4 gives the last 2 tutorial levels and then 2 from the weekly
    // order.
    for (int played = std::max(m_metaGame.TotalSecretsLevelsPlayed(), 0);
         played < Count(pool.ftueLevels) && Count(levelIds) < numLevelsToGet; ++played) {
        levelIds.push_back(pool.ftueLevels[played]);
    }
    const LevelDifficultyPool noLevels;
    for (int index = LevelProgress(); Count(levelIds) < numLevelsToGet; index = SaturatingAdd(index, 1)) {
        const int levelId = GetLevelIdByIndex(index, pool.pool ? *pool.pool : noLevels);
        // No id could be found, so the list stays short instead of being filled up with -1.
        if (levelId < 0) break;
        levelIds.push_back(levelId);
    }
    return levelIds;
}

int SecretsEvent::GetLevelIdByIndex(int index, const LevelDifficultyPool& pool) {
    // An empty result is not kept as final: a call made without a pool leaves the list empty, and
    // the next call builds it again.
    if (m_levelList.empty())
        m_levelList = PrepareLevelCache(pool, m_data.levelDifficultyPattern, Seed(), m_data.levelCount);
    // The order wraps round: with 30 entries, index 31 gives the second one.
    return m_levelList.empty() || index < 0 ? -1 : m_levelList[index % m_levelList.size()];
}

std::vector<int> SecretsEvent::PrepareLevelCache(const LevelDifficultyPool& pool, std::span<const int> pattern,
                                                 int seed, int levelCount) {
    GameRandom random(seed);
    // Keyed by the list itself, so difficulties that resolve to the same nearest list share one
    // walk. The map is never iterated, so addresses do not affect the order.
    std::map<const std::vector<int>*, ShuffleState> walks;
    std::vector<int> order;
    for (int position = 0; position < levelCount && !pattern.empty(); ++position) {
        const std::vector<int>* levels = NearestElement(pool.levels, pattern[position % pattern.size()]);
        // The position is used up all the same, so the order can be shorter than levelCount.
        if (!levels || levels->empty()) continue;
        ShuffleState& walk = walks[levels];
        // Zero marks a walk not yet begun. Strides are drawn at first use, in pattern order, so
        // the same seed, pool and pattern repeat the same order.
        if (walk.prime == 0) walk.prime = ShuffleState::SHUFFLE_PRIMES[random.Range(0, ShuffleState::PRIME_COUNT)];
        order.push_back((*levels)[walk.GetCurrent(Count(*levels))]);
        walk.Next(Count(*levels));
    }
    return order;
}

}  // namespace quillby::meta
