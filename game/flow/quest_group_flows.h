#pragma once

#include "game/flow/saga_level_flow.h"

namespace quillby::game {

// The flows of story quests that are not won by playing a level. All come from the saga flow, and so name the next
// saga level, although none plays one.

// A quest made of sub-tasks, each a quest of its own: a place to search, people to question, items to find. It ranks
// above the plain quest flows and completes only once the group itself is complete.
class QuestGroupFlow : public SagaLevelFlow {
public:
    QuestGroupFlow(Ref<Player> player, const quillby::Quest& quest, std::shared_ptr<IEventFlow> eventFlow,
                   std::shared_ptr<IQuestCompletedFlowHandler> questCompletedFlowHandler);

    int Priority() const override { return LevelFlows::Priorities::QuestGroup; }
    // A group pays no level rewards.
    std::optional<MetaGameRewards> DefaultLevelCompletionRewards() const override { return std::nullopt; }
    Routine TryCompleteFlow(IGameFlow& gameFlow) override;
    // Waits until every sub-task is claimed.
    Routine HideFlow(IGameFlow& gameFlow) override;
    Routine ResumeFlow(IGameFlow& gameFlow) override;

private:
    Steps CoHideFlow(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow);
};

// A group whose sub-tasks are alternatives to choose from, as the suspects of a line-up. The HUD stays hidden.
class ChoiceQuestGroupFlow : public QuestGroupFlow {
public:
    ChoiceQuestGroupFlow(Ref<Player> player, const quillby::Quest& quest, std::shared_ptr<IEventFlow> eventFlow);

    int Priority() const override { return LevelFlows::Priorities::ChoiceGroup; }
    int BlockingPriority() const override { return LevelFlows::Priorities::Fallback; }
    bool CanShowHUD() const override { return false; }
    Ref<Popup> EntryPointClicked(IGameFlow& gameFlow, Analytics::LevelStartPopupOrigin origin,
                                 bool isAutomated) override;
    Routine TryCompleteFlow(IGameFlow& gameFlow) override;

protected:
    void PostInitFlow(IGameFlow& gameFlow, const WorldSceneData& data, bool isPrimaryFlow) override;
    bool ShouldInitSceneStartQuestCompletion(const WorldSceneData&, bool) const override { return false; }
    Steps CoAddNewQuest(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow) override;

private:
    // Makes the choice of the lowest quest id for the player.
    void AutoCompleteNextChoice();
};

// One alternative of a choice; tapping it claims it.
class ChoiceQuestFlow : public SagaLevelFlow {
public:
    ChoiceQuestFlow(Ref<Player> player, const quillby::Quest& quest, std::shared_ptr<IEventFlow> eventFlow);

    int Priority() const override { return LevelFlows::Priorities::ChoiceGroup; }
    int BlockingPriority() const override { return LevelFlows::Priorities::Fallback; }
    bool CanShowHUD() const override { return false; }
    Ref<Popup> EntryPointClicked(IGameFlow& gameFlow, Analytics::LevelStartPopupOrigin origin,
                                 bool isAutomated) override;
    Routine TryCompleteFlow(IGameFlow& gameFlow) override;

protected:
    bool ShouldInitSceneStartQuestCompletion(const WorldSceneData&, bool) const override { return false; }
    Steps CoAddNewQuest(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow) override;
};

// A quest done by tapping its hotspot. The tap plays the quest's intro and outro, and when it closes the case, the
// arrest, the case file and the case's completion: its label names the scene that its tap plays, so the scene waits
// for the tap, unless the quest clicks itself.
class ClickQuestFlow : public SagaLevelFlow {
public:
    ClickQuestFlow(Ref<Player> player, const quillby::Quest& quest, std::shared_ptr<IEventFlow> eventFlow);

    int Priority() const override { return LevelFlows::Priorities::ChoiceGroup; }
    int BlockingPriority() const override { return LevelFlows::Priorities::Fallback; }
    bool CanShowHUD() const override;
    Ref<Popup> EntryPointClicked(IGameFlow& gameFlow, Analytics::LevelStartPopupOrigin origin,
                                 bool isAutomated) override;
    Routine TryCompleteFlow(IGameFlow& gameFlow) override;

protected:
    bool ShouldInitSceneStartQuestCompletion(const WorldSceneData&, bool) const override { return false; }
    bool ShouldAutoClickEntryPoint() const override;
    bool PlaysIntroOnStart() const override { return ShouldAutoClickEntryPoint(); }

private:
    Steps CoClickCompletion(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow);
    Steps CoPlayCutscene(Ref<IGameFlow> gameFlow, bool isOutro, bool isChapterEnd);
    Steps CoArrest();

    // A quest cutscene left its blurred background on screen.
    bool m_isCutsceneBackgroundVisible = false;
};

}  // namespace quillby::game
