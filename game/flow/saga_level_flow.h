#pragma once

#include "game/flow/quest_level_flow.h"

namespace quillby::game {

// The flow of a story quest that is won by playing the saga's next level. It gives the level-start popup its level
// texts, reports saga levels to the analytics, and makes a booster free on the level that unlocks it in the legacy
// gameplay. In the star system the player opens the quest by paying stars instead of playing.
class SagaLevelFlow : public QuestLevelFlow {
public:
    // The lock on the map's input while the stars fly.
    static constexpr const char* STAR_UNLOCK_FLOW = "SagaLevelFlow_StarUnlock";

    SagaLevelFlow(Ref<Player> player, const quillby::Quest& quest, std::shared_ptr<IEventFlow> eventFlow,
                  std::shared_ptr<IQuestCompletedFlowHandler> questCompletedFlowHandler);

    Ref<Popup> EntryPointClicked(IGameFlow& gameFlow, Analytics::LevelStartPopupOrigin origin,
                                 bool isAutomated) override;
    Routine QuestCompleted(IGameFlow& gameFlow, bool delayAppear) override;
    void InitLevelStartPopup(Ref<LevelStartPopup> popup) override;
    bool IsFreePreGameBooster(const PreGameBooster& booster) const override;
    void InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) override;
    const quillby::Quest* SagaQuest() const override { return &Quest(); }
    int SagaLevelNumber() const override { return m_levelNumber; }
    std::string AnalyticsGameMode() const override { return "level"; }
    std::string AnalyticsLevelPack() const override { return "SagaPackOrder"; }
    int AnalyticsLevelNumber() const override { return m_levelNumber; }
    std::string AnalyticsLevelLabel() const override { return std::to_string(AnalyticsLevelNumber()); }

protected:
    Steps CoAddNewQuest(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow) override;
    bool IsStarSystem() const;

    int m_levelNumber;

private:
    void StarUnlockFinished(Ref<IGameFlow> gameFlow, ConsumableConsumptionSummary payment);
};

// The flow of a grind quest: one that needs a number of won levels. Its counter on the map rises after each won level,
// and the level's rewards are paid after each.
class GrindQuestFlow : public SagaLevelFlow {
public:
    GrindQuestFlow(Ref<Player> player, const quillby::Quest& quest, std::shared_ptr<IEventFlow> eventFlow,
                   std::shared_ptr<IQuestCompletedFlowHandler> questCompletedFlowHandler);

    void QuestClaimed(IGameFlow& gameFlow, const std::vector<ItemBundle>& rewards) override;
    Routine ResumeFlow(IGameFlow& gameFlow) override;
    Routine TryCompleteFlow(IGameFlow& gameFlow) override;

protected:
    bool ShouldInitSceneStartQuestCompletion(const WorldSceneData& data, bool isPrimaryFlow) const override;
    Steps CoInitSceneStartQuestCompletion(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow) override;
    Steps CoAddNewQuest(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow) override;

private:
    // A grind quest of no levels is a marker on the list, never shown.
    bool IsEmptyGrind() const;
    bool IsEmptyCompletedGrind() const;
    int ProgressIncreaseStep() const;
    Steps CoTryCompleteFlow(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow);
};

}  // namespace quillby::game
