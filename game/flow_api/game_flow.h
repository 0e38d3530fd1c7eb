#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/common/level_end_reason.h"
#include "game/flow_api/level_flow.h"

namespace quillby {
struct Chapter;
struct Quest;
}  // namespace quillby

namespace quillby::engine {
class CanvasGroup;
}

namespace quillby::game {

class ICaseButton;
class LocationData;
class LocationView;
class LocationVisuals;
class MapView;
class QuestHotspot;
class QuestView;

// Where a chapter's journey on the map begins, and where it goes once the scene starts.
struct ChapterStartTransitionInfo {
    Ref<SceneElement> startTarget;
    std::string locationId;
};

// The camera of the world map, as the game and level flows see it: on the map among the pins, or inside one
// location, whose picture covers the map.
class ILocationController {
public:
    virtual ~ILocationController() = default;

    // Empty unless a location picture is up.
    virtual std::string LocationId() const = 0;
    virtual Ref<LocationVisuals> CurrentLocationVisuals() const = 0;
    virtual bool ZoomInLocation() const = 0;
    virtual void SetZoomInLocation(bool zoomIn) = 0;
    virtual float ZoomInDuration() const = 0;
    virtual const std::optional<ChapterStartTransitionInfo>& TransitionToLocationIdOnSceneStart() const = 0;
    virtual void SetTransitionToLocationIdOnSceneStart(std::optional<ChapterStartTransitionInfo> transition) = 0;
    virtual bool StayOnMap() const = 0;
    virtual void SetStayOnMap(bool stay) = 0;
    // False in a prologue, where every move between locations is a plain cross-fade.
    virtual bool CanShowMapTransitions() const = 0;
    virtual Ref<MapView> Map() const = 0;

    virtual void Init(Ref<IGameFlow> gameFlow) = 0;
    virtual void SetLocationBackground(Ref<LocationData> data, bool leaveCurrent) = 0;
    virtual void HideLocationBackground() = 0;
    virtual Ref<LocationView> FocusLocation(const std::string& locationId) = 0;
    virtual bool TryFocusChapterStart(int chapterId) = 0;
    // None when the move is instant; the callback has the location's pin, or null.
    virtual Routine MoveToLocation(const std::string& locationId, const std::string& hostOverride,
                                   bool keepHudInvisible, Callback<Ref<LocationView>> callback, bool forceSlow) = 0;
    virtual void WaitLocationBackgroundTextureCaching(const std::string& locationId, Callback<> callback) = 0;
    virtual Routine CrossFadeLocationBackground(const std::string& locationId) = 0;
    virtual TweenHandle FadeMapToLocationBackground(const std::string& locationId) = 0;
    virtual TweenHandle FadeLocationBackgroundToMap() = 0;
};

// The world map's HUD as the game and level flows see it: shown, hidden and faded as one.
class IHUDController {
public:
    virtual ~IHUDController() = default;

    virtual void SetHUDVisible(bool visible) = 0;
    virtual void UpdateHUDButtons() = 0;
    virtual TweenHandle FadeOutHUD() = 0;
    virtual TweenHandle FadeInHUD() = 0;
    virtual void SetHUDAlpha(float alpha) = 0;
    // None when the HUD is already up.
    virtual Routine RestoreHUD() = 0;
    virtual Ref<ICaseButton> CaseButton() const = 0;
};

// The quest list as the level flows see it: they hand it a quest, and it has the right pictures draw that quest.
class IQuestListView {
public:
    virtual ~IQuestListView() = default;

    // When the map opens with the quest running (`isInit`), or when its flow resumes.
    virtual void InitQuest(const Quest& quest, bool isInit) = 0;
    // When the quest has just started. The routine ends once it is on screen.
    virtual Routine AddNewQuest(const Quest& quest, bool restoreHUD) = 0;
    virtual void StartIndicateQuests() = 0;
    virtual void HideQuestTargets(bool instant) = 0;
    virtual Ref<QuestView> GetQuestView(int questId) const = 0;
    virtual Ref<QuestHotspot> GetQuestHotspot(int questId) const = 0;
    virtual Ref<ILocationController> LocationController() const = 0;
    virtual Ref<IHUDController> HudController() const = 0;
};

// The map's reward box, as the flows and the story open it. The map's `ProgressionRewardBoxButton` fills it.
class IProgressionRewardBox {
public:
    virtual ~IProgressionRewardBox() = default;

    // A won box waits to be opened.
    virtual bool CanClaim() const = 0;
    // Plays its claim, shows what was inside and flies that into the top bar, then goes on to the next. None without
    // a box to open.
    virtual Routine Claim() = 0;
};

class BaseCaseCollectionView;

// Runs the world map for one mode of the game: it keeps the level flows, each a reason to play a level, sorted by
// priority, and decides which of them start, resume, hide and complete. The scene, the map's views, the quest list
// and the level flows reach it through this, as a rule by `IGameFlow::Current()`.
//
//     co_yield Co::WaitOrContinue(gameFlow->GivePendingRewards(false));
class IGameFlow {
public:
    virtual ~IGameFlow() = default;

    // The map's flow; null without a world scene. Defined beside the world scene, which finds it among its children
    // the first time, so that the rooms below reach the flow without including the scene.
    static Ref<IGameFlow> Current();
    // The middle of the screen over the flow's map, where rewards burst out; the origin without one.
    static Vec3 MapScreenCenter();

    // On which the routines of its flows run, so that they end with the map.
    virtual Ref<SceneElement> Host() = 0;
    virtual Ref<ILocationController> LocationController() = 0;
    virtual Ref<IQuestListView> QuestListView() const = 0;
    virtual Ref<IHUDController> HudController() const = 0;
    virtual bool IsEntryFlow() const = 0;
    // While a start, complete or refresh walk runs.
    virtual bool IsBusy() const = 0;
    virtual void SetInputEnabled(bool enabled, const std::string& lockId) = 0;
    // The end-of-content panel, which the fallback flow fades in.
    virtual Ref<CanvasGroup> EndOfContentGroup() const = 0;
    virtual Ref<IProgressionRewardBox> ProgressionRewardBoxButton() const = 0;
    virtual bool UseNewMapTransitions() const = 0;
    virtual bool CanShowHUD() const = 0;
    virtual meta::GameState GameState() const = 0;

    // What the map collects and pays out
    virtual void QuestSelected(const Quest& quest) = 0;
    // The quest completed last; the rewards fly from its hotspot. Null until one completes.
    virtual const Quest* CompletedQuest() const = 0;
    virtual void SetCompletedQuest(const Quest* quest) = 0;
    // Calls back once no flow of the quest is left.
    virtual Routine WaitQuestFlow(int questId, Callback<> callback) = 0;
    virtual void AddPendingReward(const ItemBundle& reward) = 0;
    virtual void AddPendingQuestReward(const Quest& quest) = 0;
    // Shows the counters as they were before the pending rewards, for the fly-in to count them up.
    virtual void LockPendingRewards() = 0;
    // None when nothing is pending.
    virtual Routine GivePendingRewards(bool showOnTopOfPopups) = 0;
    virtual Routine CompletedCollection(int collectionId, Ref<BaseCaseCollectionView> collectionView) = 0;

    // The flows
    // The list walked now. A rebuild replaces it, so that a walk over the previous one goes on undisturbed.
    virtual std::shared_ptr<const std::vector<std::shared_ptr<ILevelFlow>>> CurrentLevelFlows() const = 0;
    virtual std::vector<Routine> Init(WorldSceneData& data, bool isStartOfContent) = 0;
    virtual Routine StartFlow() = 0;
    virtual Routine StartEventUIFlow() = 0;
    virtual bool ShouldBlockEventUIFlow() = 0;
    virtual Routine RefreshFlow(bool cheat) = 0;
    virtual void RequestFlowRefresh() = 0;
    virtual Routine RefreshFlowIfRequested() = 0;
    virtual Routine CompleteFlow() = 0;
    // Opens the map anew, at the location when one is given.
    virtual void Restart(const std::string& locationId) = 0;

    // A live event's button on the map, which the content places under the flow's host: the first part of the host,
    // shown or not, with a component T; null when it has none.
    template <class T>
    Ref<T> EventButton() {
        const Ref<SceneElement> host = Host();
        return host ? host->GetComponentInChildren<T>(Inactive::Include) : nullptr;
    }

    // The first flow that is a T (a subclass counts) and passes the filter, if any; null when none does.
    template <class T>
    std::shared_ptr<T> GetLevelFlow(const std::function<bool(const T&)>& filter = {}) const {
        for (const std::shared_ptr<ILevelFlow>& flow : *CurrentLevelFlows()) {
            auto found = std::dynamic_pointer_cast<T>(flow);
            if (found && (!filter || filter(*found))) return found;
        }
        return nullptr;
    }
    // In list order.
    template <class T>
    std::vector<std::shared_ptr<T>> GetLevelFlows() const {
        std::vector<std::shared_ptr<T>> flows;
        for (const std::shared_ptr<ILevelFlow>& flow : *CurrentLevelFlows()) {
            if (auto found = std::dynamic_pointer_cast<T>(flow)) flows.push_back(std::move(found));
        }
        return flows;
    }

    // What each mode opens its own way
    virtual Ref<Popup> ShowQuestPopup(const Quest& quest) = 0;
    // The case file. The content may be empty.
    virtual Ref<Popup> ShowCollectionPopup(bool isAutomated, ContentTable content) = 0;
    virtual Ref<Popup> ShowLevelStartPopup(std::shared_ptr<ILevelFlow> levelFlow, LevelEndReason levelEndReason,
                                           bool lostLife, bool fadeBackground, Analytics::LevelStartPopupOrigin origin,
                                           bool isAutomated) = 0;
    // Shows the win in the level scene.
    virtual ShowLevelCompleted OnShowLevelCompleted() = 0;
    virtual void OnLevelAutoCompleted(const meta::MetaGameLevelManager::Results& results,
                                      Ref<Texture> cachedBackgroundTexture, std::shared_ptr<ILevelFlow> levelFlow) = 0;
};

// How the map leaves one chapter for the next.
struct ChapterTransitionSettings {
    bool doMapZoomOut = true;
    bool doMapZoomIn = true;
    Ref<SceneObject> loadingScreen;  // Behind the loading spinner while the scene reloads.

    static void Describe(Fields<ChapterTransitionSettings>& fields);
};

// What the flows ask of the map's scene, which holds them. The scene answers beside itself
// (`game/scenes/world_map.cpp`), so that the flows ask without including it. Without the map each does nothing and
// answers false or none, but for the two that reload it.
namespace WorldMap {

// The map's scene is there, whether or not it is showing yet.
bool IsUp();
// The map is up and is the scene that shows.
bool IsShowing();
// The scene that shows, or is being loaded, is the map, whether or not it is up yet.
bool IsCurrentScene();
bool IsEntryFlow();
// The map is up and its arrival is over.
bool HasArrived();
bool IsChapterCompleting();
bool IsReloadingScene();
// Ends the camera's zoom into the location that the map opened with; nothing without the map.
Routine FinishZoomInLocation();
// The case's progress as it stood when the map started.
std::optional<int> SceneStartChapterProgress();
// The case and the secret report that the map opened with; 0 for each without the map.
int SceneStartChapterId();
int SceneStartSecretReportId();
// Input is on while no lock is held; locks are counted by name.
void SetInputEnabled(bool enabled, const std::string& lockId);
// Whether a lock holds its input, and whether it is reloading; false for each without the map.
bool IsInputLocked();
bool IsReloading();
// A new quest in the star system first shows how stars open quests.
bool TryShowStarSystemTutorial();
Routine ChapterCompleted(const Chapter& chapter);
// These two need the map: at the location, or the last visited one when empty.
void RestartScene(const std::string& locationId);
Steps CoReloadScene(std::string locationId, std::optional<ChapterTransitionSettings> settings);
// Whether the scene before this one was the map or the splash.
bool CameFromMapOrSplash();
// For the developer's tools: opens the saga's level of that number as a hotspot would; false, with nothing started,
// while the map is not up, busy or locked.
bool OpenLevel(int levelNumber);
// For the developer's tools: the welcome-back gift, when one is due; nothing without the map.
Steps CoTryShowWelcomeBackGift(bool fromPopup);

}  // namespace WorldMap

}  // namespace quillby::game
