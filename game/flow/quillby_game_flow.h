#pragma once

#include "game/flow/base_game_flow.h"

namespace quillby::game {

// The map of the story mode. It makes the flows of the current case's quests, the results of ended events and, when
// nothing else is left, the fallback; opens the level-start, level-completed and case popups the story's way; stages
// the case transition on a case's first visit; and moves to the Secrets mode when the game state switches to it.
class QuillbyGameFlow : public BaseGameFlow {
public:
    struct ChapterTransitionSettingsOverride {
        static void Describe(Fields<ChapterTransitionSettingsOverride>& fields);

        int chapterId = 0;
        ChapterTransitionSettings settings;
    };

    static void Describe(Fields<QuillbyGameFlow>& fields);

    // Always the story's, even while the meta-game has switched to Secrets and this map is still shown.
    meta::GameState GameState() const override;
    std::vector<Routine> Init(WorldSceneData& data, bool isStartOfContent) override;
    Ref<Popup> ShowQuestPopup(const Quest& quest) override;
    Ref<Popup> ShowCollectionPopup(bool isAutomated, ContentTable content) override;
    Ref<Popup> ShowLevelStartPopup(std::shared_ptr<ILevelFlow> levelFlow, LevelEndReason levelEndReason, bool lostLife,
                                   bool fadeBackground, Analytics::LevelStartPopupOrigin origin,
                                   bool isAutomated) override;
    ShowLevelCompleted OnShowLevelCompleted() override;
    void OnLevelAutoCompleted(const meta::MetaGameLevelManager::Results& results, Ref<Texture> cachedBackgroundTexture,
                              std::shared_ptr<ILevelFlow> levelFlow) override;
    std::optional<ChapterTransitionSettings> GetChapterTransitionSettings(int chapterId) const;
    LevelFlows::IQuestFlowBuilder& QuestFlowBuilder() override;

    // The win, shown in the level scene with the map's difficulty tag; the Secrets mode shows it the same way.
    static void ShowLevelCompletedPopup(std::shared_ptr<ILevelFlow> levelFlow,
                                        meta::MetaGameLevelManager::Results results, Callback<> startSceneChange);

    // Plays the next saga level from the map's play button.
    void PlayButtonClicked();

protected:
    void OnAwake() override;
    bool CanStartLevelFlows() const override;
    void GetFlows(FlowList& flows, std::shared_ptr<IEventFlow> eventFlow) override;
    void GameStateChanged(meta::GameState from, meta::GameState to) override;

private:
    void PlayCaseTransition();
    Steps CoTransitionToSecrets();

    std::vector<ChapterTransitionSettingsOverride> m_chapterTransitionSettingsOverrides;
};

}  // namespace quillby::game
