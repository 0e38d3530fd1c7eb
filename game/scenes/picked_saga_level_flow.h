#pragma once

#include "game/flow/cheat_level_flow.h"

namespace quillby::game {

// A saga level that the developer build or a test opens by its number from the map, outside the story. It costs
// nothing; the first win of the player's next level moves the saga on and pays its rewards, and any other is just for
// fun. It reports itself as the saga level that it is.
class PickedSagaLevelFlow final : public CheatLevelFlow {
public:
    explicit PickedSagaLevelFlow(int levelNumber);

    bool HasAdvancedSaga() const { return m_hasAdvancedSaga; }

    int SagaLevelNumber() const override { return m_levelNumber; }
    std::string IngameUILevelNumber() const override { return std::to_string(m_levelNumber); }
    // Reported as the saga level that it is.
    std::string AnalyticsGameMode() const override { return "level"; }
    std::string AnalyticsLevelPack() const override { return "SagaPackOrder"; }
    int AnalyticsLevelNumber() const override { return m_levelNumber; }
    std::string AnalyticsLevelLabel() const override { return std::to_string(m_levelNumber); }
    // Unlike a cheat, it takes the boosters that the player chose.
    void StartNextLevel(LevelLaunch launch) override { BaseLevelFlow::StartNextLevel(std::move(launch)); }
    void InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) override;
    std::optional<MetaGameRewards> DefaultLevelCompletionRewards() const override;
    std::optional<MetaGameRewards> LevelCompletionRewards() const override;

protected:
    void OnLevelCompletionBooked(const meta::LevelOutcome& outcome, std::optional<MetaGameRewards> given) override;

private:
    bool IsNextLevel() const;

    int m_levelNumber;
    bool m_hasAdvancedSaga = false;
};

}  // namespace quillby::game
