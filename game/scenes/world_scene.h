#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/flow_api/game_flow.h"
#include "game/flow_api/level_flow.h"
#include "game/flow_api/world_scene_data.h"
#include "game/scene_manager/scene_view.h"
#include "shared/meta/managers/level_manager.h"

namespace quillby {
struct Chapter;
}

namespace quillby::meta {
enum class GameState;
}

namespace quillby::game {

class IGameFlow;
class ILevelFlow;

// The map of the current case, or of the current secret report in the Secrets mode. It makes sure that the
// chapter's bundles are present, puts the one game flow of the mode under itself, and, once started, runs the
// arrival on the map (the entry flow): into the location, the level just played paid out, the case closed when it
// was solved, the next level flow started and the arrival popups shown. While it lives it holds the map's input
// locks by name, and reloads itself for a new chapter or a restart.
//
//     WorldScene::Instance()->SetInputEnabled(false, "MapLocationFocus");
class WorldScene : public SceneView {
public:
    using ChapterTransitionSettings = game::ChapterTransitionSettings;

    struct ObjectLinks {
        Ref<SceneElement> gameFlowContainer;
        std::vector<Ref<Raycaster>> inputRaycasters;
        std::vector<Ref<SceneObject>> elementsToHideDuringIntro;

        static void Describe(Fields<ObjectLinks>& fields);
    };

    struct GameFlowTemplates {
        Ref<SceneObject> sagaFlow;
        Ref<SceneObject> secretsFlow;

        static void Describe(Fields<GameFlowTemplates>& fields);
    };

    struct GameStateChange {
        meta::GameState from;
        meta::GameState to;
    };

    static constexpr const char* ENTRY_FLOW_INPUT_LOCK = "CoEntryFlow";
    static constexpr const char* POPUP_CLOSED_FLOW_INPUT_LOCK = "CoPopupClosedFlow";
    static constexpr const char* CHAPTER_COMPLETED_FLOW_INPUT_LOCK = "CoChapterCompleted";

    static void Describe(Fields<WorldScene>& fields);

    // Null in any other scene.
    static Ref<WorldScene> Instance() { return sm_instance; }

    // Input is on while no lock is held; locks are counted by name, not by how often they were taken.
    void SetInputEnabled(bool enabled, const std::string& lockId);
    bool IsInputEnabled() const { return m_inputLocks.empty(); }

    bool IsEntryFlow() const { return m_isEntryFlow; }
    bool IsChapterCompleting() const { return m_isChapterCompleting; }
    bool IsReloadingScene() const { return m_isReloadingScene; }
    int SceneStartChapterProgress() const { return m_sceneStartChapterProgress; }
    int SceneStartChapterId() const { return m_sceneStartChapterId; }
    int SceneStartSecretReportProgress() const { return m_sceneStartSecretReportProgress; }
    int SceneStartSecretReportId() const { return m_sceneStartSecretReportId; }
    LevelEndReason LevelResult() const { return m_data.levelEndReason; }
    bool LostLife() const { return m_data.lostLife; }
    const WorldSceneData& SceneData() const { return m_data; }

    void ReloadScene();
    // At the location, or the last visited one when empty.
    void RestartScene(const std::string& locationId);
    Steps CoReloadScene(std::string locationId, std::optional<ChapterTransitionSettings> settings);

    Routine ChapterCompleted(const Chapter& chapter);
    // A new quest in the star system first shows how stars open quests.
    bool TryShowStarSystemTutorial();
    Routine FinishZoomInLocation();
    Steps CoTryShowWelcomeBackGiftPopup(bool fromPopup);

    // Whether the chapter order holds a chapter after the one of that number; numbers count from 1.
    static bool HasChapterAfter(int chapterNumber, int chapterOrderLength);

    void SceneStart() override;

    // For the developer and the tests: plays a saga level by number, outside the story and free of charge. False
    // while the map cannot be left, as during its arrival, a popup or a change of scene.
    bool OpenLevel(int levelNumber);

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    // Its `Current()`, defined with the scene, finds the flow among the scene's children.
    friend class IGameFlow;

    bool OnBackButton();

    // Loading
    void DownloadAssets();
    void EnsureContentPresent();
    void ContentPresent(bool isPresent);
    void AssetsLoaded(bool isLoaded);
    void RestartSessionForMissingContent(const char* what);
    void RestartSessionWhileLoading();
    Steps CoInit();
    void InstantiateGameFlow();
    void RestoreLastVisitedLocation();
    void TakeLevelRewards();

    // Arrival (world_scene_entry_flow.cpp)
    Steps CoEntryFlow();
    Steps CoEnterLocation();
    Steps CoZoomInLocation();
    Steps CoEntryFlowCompletion(int chapterId);
    Steps CoClaimRewardBox();
    Steps CoChapterCompleted(int chapterId);
    bool KeepsHUDHiddenForIntro(IGameFlow& gameFlow) const;
    Steps CoEndedExperiments();
    Steps CoDailyLogin();
    void FinishEntryFlow();
    void TryAutoOpenLevelStart();
    void AutoOpenLevelStart();
    void CancelAutoOpenLevelStart();

    // While on the map
    void OnPopupClosed(Ref<Popup> popup);
    void OnCheatsPanelClosed();
    void OnTemporaryEffectsUpdated();
    void OnGameStateChanged(meta::GameState from, meta::GameState to);
    void OnProgressIncreased();
    void CheckPendingPurchases();
    bool IsIdle() const;
    Steps CoPopupClosedFlow(bool wasCheatsPopup);
    Steps CoShowMessagePopups(bool isEntryFlow);
    void HandlePendingGameStateChange();
    void RestartSession();

    static inline Ref<WorldScene> sm_instance;

    ObjectLinks m_objectLinks;
    GameFlowTemplates m_gameFlowTemplates;
    WorldSceneData m_data;
    Ref<IGameFlow> m_gameFlow;
    bool m_isEntryFlow = true;
    bool m_isShowingMessagePopups = false;
    bool m_isChapterCompleting = false;
    bool m_isReloadingScene = false;
    std::set<std::string> m_inputLocks;
    std::optional<GameStateChange> m_pendingGameStateChange;
    bool m_shouldRestartSession = false;
    bool m_hasLoadedPendingPlayer = false;  // Another account's data came in as the scene woke.
    int m_sceneStartChapterProgress = 0;
    int m_sceneStartChapterId = 0;
    int m_sceneStartSecretReportProgress = 0;
    int m_sceneStartSecretReportId = 0;
    Routine m_autoOpenLevelStartInvoke;
};

}  // namespace quillby::game
