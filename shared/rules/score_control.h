#pragma once

#include <cstdint>

#include "shared/rules/forward.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

// Keeps the level's score and reports every change of it. The `Add...` operations return the points they added.
class ScoreControl final : public IEventListener {
public:
    explicit ScoreControl(Gamelogic& gamelogic);
    void Dispose();

    std::int64_t TotalScore() const { return m_totalScore; }

    std::int64_t AddCollectScore(const GridObjectInstance& instance, const GridObject& definition);
    std::int64_t AddMatchScore(const Match& match);
    void AddToScore(std::int64_t score);

    // What one collected item of the group counts towards an objective.
    std::int64_t GetObjectiveScore(ScoringGroup group) const;

    void Hash(FNVHash32& hashFunc) const;
    void OnEvent(const Event& ev) override;

private:
    std::int64_t GetCollectScore(ScoringGroup group) const;

    Gamelogic& m_gamelogic;
    const Scoring& m_scoring;
    std::int64_t m_totalScore = 0;
};

}  // namespace quillby::rules
