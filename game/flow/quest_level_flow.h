#pragma once

#include "game/flow/base_level_flow.h"
#include "shared/config/story/quest.h"

namespace quillby::game {

class IQuestCompletedFlowHandler;

namespace LevelFlows {
class IQuestFlowBuilder;
}

// The level flow of one story quest. From the quest's state it knows whether the quest is on the map already
// (active) or new (should start). Starting moves the map to the quest's location, plays its intro and puts it on
// the quest list; a lost or left level opens the level-start popup again; a completed quest goes to its handler and
// its rewards are paid out. The last quest of a chapter has the next chapter loaded in the background.
//
// A flow outlives the list that made it: it travels into the level and back, and its routines hold it.
class QuestLevelFlow : public BaseLevelFlow {
public:
    enum class PreloadTrigger { QuestStart = 0, QuestComplete = 1 };

    QuestLevelFlow(Ref<Player> player, std::unique_ptr<meta::IMetaGameLevelFlowHandler> metaFlowHandler,
                   const Quest& quest, std::shared_ptr<IEventFlow> eventFlow,
                   std::shared_ptr<IQuestCompletedFlowHandler> questCompletedFlowHandler);

    // The quest flows of the current chapter, or of the current secret report, in the order of the active quests.
    static void GetFlows(std::vector<std::shared_ptr<ILevelFlow>>& flows, std::shared_ptr<IEventFlow> eventFlow,
                         LevelFlows::IQuestFlowBuilder& questFlowBuilder, meta::GameState gameState);

    const quillby::Quest& Quest() const { return *m_quest; }
    const quillby::Quest* PlayedQuest() const override { return m_quest; }
    // The completed flow's claim step calls it: the complete walk then counts the flow as completed.
    void SetInactive() { m_isActive = false; }

    bool IsActive() const override { return m_isActive; }
    bool ShouldStart() const override;
    bool CanShowHUD() const override;
    // A quest that vanished from the list is not hidden by the game flow.
    bool ShouldHideOnDispose() const override { return false; }
    std::string PlayerCharacterId() const override;
    std::optional<MetaGameRewards> DefaultLevelCompletionRewards() const override;
    std::string IngameUILevelNumber() const override;
    void InitLevelStartPopup(Ref<LevelStartPopup> popup) override;
    Routine LevelStartPopupAppear(Ref<LevelStartPopup> popup, bool fadeBackground, bool& hasFTUE) override;
    Ref<Popup> EntryPointClicked(IGameFlow& gameFlow, Analytics::LevelStartPopupOrigin origin,
                                 bool isAutomated) override;
    void WorldSceneEntryFlowFinished(IGameFlow& gameFlow) override;
    Routine TryStartFlow(IGameFlow& gameFlow) override;
    Routine ResumeFlow(IGameFlow& gameFlow) override;
    Routine HideFlow(IGameFlow& gameFlow) override;
    Routine TryCompleteFlow(IGameFlow& gameFlow) override;
    // The same quest, whichever flow object holds it.
    bool Equals(const ILevelFlow& other) const override;
    std::string ToString() const override;

    virtual Routine QuestCompleted(IGameFlow& gameFlow, bool delayAppear);
    virtual void QuestClaimed(IGameFlow& gameFlow, const std::vector<ItemBundle>& rewards);

    // Moves the map to where the quest ends, for its outro.
    static Steps CoMoveToQuestCompletedLocation(Ref<IGameFlow> gameFlow, const quillby::Quest* quest, bool showHUD);

protected:
    std::shared_ptr<QuestLevelFlow> Self() { return std::static_pointer_cast<QuestLevelFlow>(shared_from_this()); }

    Routine OnInitWorldScene(IGameFlow& gameFlow, const WorldSceneData& data, bool isPrimaryFlow) override;

    virtual PreloadTrigger PreloadTriggerPoint() const { return PreloadTrigger::QuestStart; }
    virtual const quillby::Quest* NextChapterPreloadTriggeringQuest() const;
    virtual int NextChapterId() const;
    virtual void TryPreloadNextChapter(PreloadTrigger trigger);
    virtual void PostInitFlow(IGameFlow& gameFlow, const WorldSceneData& data, bool isPrimaryFlow);
    virtual bool ShouldInitSceneStartQuestPopup(const WorldSceneData& data) const;
    virtual bool ShouldInitSceneStartQuestCompletion(const WorldSceneData& data, bool isPrimaryFlow) const;
    virtual Steps CoInitSceneStartQuestCompletion(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow);
    virtual Steps CoAddNewQuest(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow);
    virtual bool ShouldAutoClickEntryPoint() const;
    // Whether its start plays the quest's intro, before the quest is put on the map.
    virtual bool PlaysIntroOnStart() const { return true; }

    void PreInitFlow(IGameFlow& gameFlow);
    void PostInitPrimaryFlow(IGameFlow& gameFlow, const WorldSceneData& data);
    Steps CoMoveToLocation(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow, bool hideHud);
    void OnEntryPointClicked();
    void RefreshQuestState();
    bool HasQuestIntro() const;

    const quillby::Quest* m_quest;
    std::optional<QuestState> m_questState;
    bool m_isActive = false;
    bool m_justCompletedLevel = false;
    bool m_shouldInitQuest = true;
    std::shared_ptr<IQuestCompletedFlowHandler> m_questCompletedFlowHandler;

private:
    Steps CoTryStartFlow(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow);
    Steps CoResumeFlow(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow);
    Steps CoTryCompleteFlow(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow);
    Steps CoInitSceneStartQuestPopupFor(std::shared_ptr<QuestLevelFlow> self, Ref<IGameFlow> gameFlow,
                                        WorldSceneData data);
};

}  // namespace quillby::game
