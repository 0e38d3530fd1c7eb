#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/content/localization/localization_screenshots.h"
#include "game/flow/secrets/secrets_game_flow.h"
#include "game/flow/secrets/secrets_level_flows.h"
#include "game/flow_api/game_flow.h"
#include "shared/config/story/chapter.h"
#include "shared/meta/meta_game.h"

namespace quillby::dev {

using namespace korvel;

// The screenshot walk of the story: cases and secret reports, their hotspots, quest intros and outros, level starts
// and ends, items and phase ends, with the stand-ins that let story views run without a live game. Its walk takes no
// pictures yet: which steps to capture for each case is still to be decided.
class StoryLocalizationScreenshotContentProvider : public Behaviour,
                                                   public game::ILocalizationScreenshotContentProvider {
public:
    // Which cases and secret reports, and which kinds of screens, a walk captures.
    struct Settings {
        static void Describe(Fields<Settings>& fields);

        std::string chapterNumbers;
        std::string secretNumbers;
        bool cases = true;
        bool secrets = true;
        bool cutscenes = true;
        bool hotspots = true;
        bool levelStarts = true;
        bool levelCompletes = true;
        bool items = true;
        bool phaseCompletes = true;
    };

    NESTED_ENUMERATION(Steps, CaseEndHotspot = 0, QuestIntro = 1, Hotspots = 2, LevelStart = 3, LevelComplete = 4,
                       Item = 5, QuestOutro = 6, PhaseComplete = 7, CaseEndOutro = 8);
    NESTED_ENUMERATION(StoryType, Case = 0, Secret = 1);

    // A meta-game in which every quest is active and fresh, every location open, and the given quests completed.
    class AllQuestsActiveMetaGame : public meta::MetaGame {
    public:
        AllQuestsActiveMetaGame(meta::OfflineMetaGameState& state, std::shared_ptr<const MasterConfiguration> master,
                                meta::IMetaGameHost& host, meta::MetaGameLogger& logger,
                                IOperationListener* operationListener);

        std::optional<QuestState> GetQuestState(int questId) const override;
        bool HasCompletedQuest(int questId) const override;
        bool IsLocationUnlocked(const std::string&) const override { return true; }
        const Chapter* CurrentChapter() const override;

        bool questsCompleted = false;
        // When set, exactly these are completed.
        std::optional<std::set<int>> specificQuestsCompleted;

    private:
        const ProgressionConfiguration* m_progressionConfig;
    };

    // A game flow that answers the map views' questions with plain values and refuses to do anything. As the
    // Secrets mode's flow it runs no week.
    class DummyGameFlow : public game::IGameFlow, public game::ISecretsGameFlow {
    public:
        DummyGameFlow(Ref<game::ILocationController> locationController, Ref<game::IHUDController> hudController)
            : m_locationController(locationController), m_hudController(hudController) {}

        Ref<SceneElement> Host() override { return host; }
        Ref<game::ILocationController> LocationController() override { return m_locationController; }
        Ref<game::IQuestListView> QuestListView() const override { return questListView; }
        Ref<game::IHUDController> HudController() const override { return m_hudController; }
        bool IsEntryFlow() const override { return isEntryFlow; }
        bool IsBusy() const override { return isBusy; }
        Ref<CanvasGroup> EndOfContentGroup() const override { return endOfContentGroup; }
        Ref<game::IProgressionRewardBox> ProgressionRewardBoxButton() const override {
            return progressionRewardBoxButton;
        }
        Ref<game::SecretsEventView> SecretsView() const { return secretsView; }
        bool UseNewMapTransitions() const override { return useNewMapTransitions; }
        bool CanShowHUD() const override { return canShowHUD; }
        meta::GameState GameState() const override { return gameState; }
        const Quest* CompletedQuest() const override { return completedQuest; }
        void SetCompletedQuest(const Quest* quest) override { completedQuest = quest; }
        std::shared_ptr<const std::vector<std::shared_ptr<game::ILevelFlow>>> CurrentLevelFlows() const override {
            return currentLevelFlows;
        }
        game::ShowLevelCompleted OnShowLevelCompleted() override { return onShowLevelCompleted; }

        EventDelegate& OnEventOutOfTime() override { return onEventOutOfTime; }
        EventDelegate& OnEventEnded() override { return onEventEnded; }
        EventDelegate& OnEventFinalized() override { return onEventFinalized; }
        std::shared_ptr<meta::SecretsEvent> GetSecretsEvent() const override { return nullptr; }
        bool IsEventEnding() const override { return false; }
        // No leaderboard, as on any map but the Secrets mode's own.
        Ref<game::LeaderboardPopup> ShowLeaderboard(bool) override { return nullptr; }

        // Everything else is a part of the game that screenshots never reach.
        void SetInputEnabled(bool, const std::string&) override { Refuse("SetInputEnabled"); }
        void QuestSelected(const Quest&) override { Refuse("QuestSelected"); }
        Routine WaitQuestFlow(int, Callback<>) override { Refuse("WaitQuestFlow"); }
        void AddPendingReward(const ItemBundle&) override { Refuse("AddPendingReward"); }
        void AddPendingQuestReward(const Quest&) override { Refuse("AddPendingQuestReward"); }
        void LockPendingRewards() override { Refuse("LockPendingRewards"); }
        Routine GivePendingRewards(bool) override { Refuse("GivePendingRewards"); }
        Routine CompletedCollection(int, Ref<game::BaseCaseCollectionView>) override { Refuse("CompletedCollection"); }
        std::vector<Routine> Init(game::WorldSceneData&, bool) override { Refuse("Init"); }
        Routine StartFlow() override { Refuse("StartFlow"); }
        Routine StartEventUIFlow() override { Refuse("StartEventUIFlow"); }
        bool ShouldBlockEventUIFlow() override { Refuse("ShouldBlockEventUIFlow"); }
        Routine RefreshFlow(bool) override { Refuse("RefreshFlow"); }
        void RequestFlowRefresh() override { Refuse("RequestFlowRefresh"); }
        Routine RefreshFlowIfRequested() override { Refuse("RefreshFlowIfRequested"); }
        Routine CompleteFlow() override { Refuse("CompleteFlow"); }
        void Restart(const std::string&) override { Refuse("Restart"); }
        Ref<Popup> ShowQuestPopup(const Quest&) override { Refuse("ShowQuestPopup"); }
        Ref<Popup> ShowCollectionPopup(bool, ContentTable) override { Refuse("ShowCollectionPopup"); }
        Ref<Popup> ShowLevelStartPopup(std::shared_ptr<game::ILevelFlow>, game::LevelEndReason, bool, bool,
                                       game::Analytics::LevelStartPopupOrigin, bool) override {
            Refuse("ShowLevelStartPopup");
        }
        void OnLevelAutoCompleted(const meta::MetaGameLevelManager::Results&, Ref<Texture>,
                                  std::shared_ptr<game::ILevelFlow>) override {
            Refuse("OnLevelAutoCompleted");
        }

        Signal<> onFlowsUpdated;
        EventDelegate onEventOutOfTime;
        EventDelegate onEventEnded;
        EventDelegate onEventFinalized;
        Ref<SceneElement> host;
        Ref<game::IQuestListView> questListView;
        bool isEntryFlow = false;
        bool isBusy = false;
        Ref<CanvasGroup> endOfContentGroup;
        Ref<game::IProgressionRewardBox> progressionRewardBoxButton;
        Ref<game::SecretsEventView> secretsView;
        bool useNewMapTransitions = false;
        bool canShowHUD = false;
        meta::GameState gameState{};
        const Quest* completedQuest = nullptr;
        std::shared_ptr<const std::vector<std::shared_ptr<game::ILevelFlow>>> currentLevelFlows =
            std::make_shared<const std::vector<std::shared_ptr<game::ILevelFlow>>>();
        game::ShowLevelCompleted onShowLevelCompleted;

    private:
        [[noreturn]] static void Refuse(std::string_view operation);

        Ref<game::ILocationController> m_locationController;
        Ref<game::IHUDController> m_hudController;
    };

    // A Secrets level whose win always shows the same tokens and coins, so that its screens need no played week.
    class ScreenshotSecretsLevelFlow : public game::SecretsLevelFlow {
    public:
        ScreenshotSecretsLevelFlow(Ref<game::Player> player, const quillby::Quest& quest,
                                   std::shared_ptr<meta::SecretsEvent> secretsEvent,
                                   std::shared_ptr<game::IEventFlow> eventFlow,
                                   std::shared_ptr<game::IQuestCompletedFlowHandler> questCompletedFlowHandler);
    };

    static void Describe(Fields<StoryLocalizationScreenshotContentProvider>& fields);

    // Replaces the first entry with the item's id, or appends the item.
    static void ReplaceOrAppend(std::vector<Chapter>& chapters, const Chapter& item);
    static void ReplaceOrAppend(std::vector<SecretReport>& reports, const SecretReport& item);

    void SetActive(bool active) override { GetSceneObject()->SetActive(active); }
    korvel::Steps CoIterateLocalizationScreenshotContent(Ref<game::LocalizationScreenshots> screenshots) override;

private:
    Settings m_settings;
};

}  // namespace quillby::dev
