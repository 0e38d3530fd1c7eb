/*
 * Turns collected objects and matches into points and keeps the running total. A group's
 * configured score times an item's objective value gives its points. Collecting, matching and
 * score rewards from the event manager all end in AddToScore, where the total changes and is
 * announced. The listener stays registered from construction until Dispose.
 */
#include "shared/rules/score_control.h"

#include "shared/board/tile_instance.h"
#include "shared/config/board/fnv_hash32.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/finders/match.h"
#include "shared/rules/gamelogic.h"

namespace quillby::rules {

ScoreControl::ScoreControl(Gamelogic& gamelogic)
    : m_gamelogic(gamelogic), m_scoring(gamelogic.StaticConfiguration().scoring) {
    m_gamelogic.EventManager().RegisterEventCallback(EventType::GameplayRewardCollected, this);
}

void ScoreControl::Dispose() {
    m_gamelogic.EventManager().UnregisterEventCallback(EventType::GameplayRewardCollected, this);
}

std::int64_t ScoreControl::AddCollectScore(const GridObjectInstance& instance, const GridObject& definition) {
    const std::int64_t score = GetCollectScore(definition.ScoringGroup()) * instance.ObjectiveValue();
    AddToScore(score);
    return score;
}

std::int64_t ScoreControl::AddMatchScore(const Match& match) {
    std::int64_t score = 0;
    // The tiles are summed first, so a match is announced once: at 10 points a tile, objective
    // values 1, 2 and 1 add 40.
    for (const TileInstance* tile : match.m_tiles) {
        score += GetCollectScore(tile->Tile()->ScoringGroup()) * tile->ObjectiveValue();
    }
    AddToScore(score);
    return score;
}

void ScoreControl::AddToScore(std::int64_t score) {
    // Adding nothing fires no event and records no grid action; a negative score still goes
    // through.
    if (score == 0) return;
    m_totalScore += score;
    const ScoreUpdateEventArgs update{.totalScore = m_totalScore, .scoreAdded = score};
    m_gamelogic.EventManager().FireWithParameter(EventType::ScoreUpdate, &update);
    m_gamelogic.GridActionHandler().ScoreUpdated(m_totalScore);
    m_gamelogic.GridActionHandler().EndAction();
}

std::int64_t ScoreControl::GetObjectiveScore(ScoringGroup group) const {
    return m_scoring.useScoreObjectives ? GetCollectScore(group) : 1;
}

std::int64_t ScoreControl::GetCollectScore(ScoringGroup group) const {
    for (const auto& row : m_scoring.collectScores) {
        // The first row of a group wins. A group without a row is worth 0, so collecting it
        // announces nothing.
        if (row.group == group) return row.score;
    }
    return 0;
}

void ScoreControl::Hash(FNVHash32& hashFunc) const {
    hashFunc.InputLong(m_totalScore);
}

void ScoreControl::OnEvent(const Event& ev) {
    const auto* collected = ev.Get<GameplayRewardCollectedEventArgs>();
    if (collected->gameplayReward.gameplayType == GameplayRewardType::Score) AddToScore(collected->amount);
}

}  // namespace quillby::rules
