#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "game/backend/completed_level.h"
#include "game/common/level_end_reason.h"
#include "game/common/level_type.h"
#include "game/prelude.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/analytics_level.h"
#include "shared/config/economy/item_bundle.h"
#include "shared/meta/managers/level_manager.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby {
struct Location;
struct Quest;
}  // namespace quillby

namespace quillby::meta {
enum class GameState;
}

namespace quillby::game {

class IEventFlow;
class IGameFlow;
class ILevelFlow;
class LevelNumberBadge;
class LevelStartPopup;
struct WorldSceneData;

// The popup before a level, as the level flows and the live events on it find it: the level it starts, why its last
// try ended, and the events' badges on it. `LevelStartPopup` fills it, so that each event sets up its own badge
// in `IEventFlow::InitLevelStartPopup` without the level's interface.
class ILevelStartPopup {
public:
    virtual ~ILevelStartPopup() = default;

    virtual const std::shared_ptr<ILevelFlow>& LevelFlow() const = 0;
    virtual LevelEndReason EndReason() const = 0;
    // A step of the popup's appearing, after the level's results and before play, run in the order added. None is
    // run once the popup is being closed.
    virtual void AddAppearStep(std::function<Steps()> step) = 0;

    // An event's badge, which the popup's template places: the first part of the popup, shown or not, with a
    // component T; null when it has none.
    template <class T>
    Ref<T> EventBadge() const {
        const auto* popup = dynamic_cast<const SceneElement*>(this);
        return popup ? popup->GetComponentInChildren<T>(Inactive::Include) : nullptr;
    }
};

// Shows the screens of a won level, and calls back when the player has seen them.
using ShowLevelCompleted = Callback<std::shared_ptr<ILevelFlow>, meta::MetaGameLevelManager::Results, Callback<>>;

// What the player chose before a level, and what is on screen while it loads.
struct LevelLaunch {
    std::vector<PreGameBooster> preGameBoosters;
    Analytics::LevelEntryScreen entryScreen = Analytics::LevelEntryScreen::None;
    Ref<Texture> cachedBackgroundTexture;
    Ref<Texture> loadingScreenTexture;
    Ref<Material> loadingScreenMaterial;
    bool cheatAllBoosters = false;
    ShowLevelCompleted overrideShowLevelCompleted;  // Without it, the world scene's game flow shows the win.
};

// One reason to play a level, as the map, the level's popups, the level scene and the analytics see it. A flow travels
// into the level and back, so it is always held by a shared pointer.
class ILevelFlow : public ICompletedLevel, public IAnalyticsLevel, public std::enable_shared_from_this<ILevelFlow> {
public:
    // The flow of the level that plays; null outside a level. Defined beside the level's scene, so that what a feature
    // shows inside a level reads its flow without including the scene.
    static std::shared_ptr<ILevelFlow> Current();

    // Its place among the flows of the map. An active flow holds back those at or below its blocking priority.
    virtual bool IsInitialized() const = 0;
    virtual bool IsActive() const = 0;
    virtual bool ShouldStart() const = 0;
    virtual int Priority() const = 0;
    virtual int BlockingPriority() const = 0;
    virtual bool CanShowHUD() const = 0;
    virtual bool ShouldHideOnDispose() const = 0;
    virtual meta::GameState GameState() const = 0;
    // May be null.
    virtual std::shared_ptr<IEventFlow> EventFlow() const = 0;
    virtual bool Equals(const ILevelFlow& other) const = 0;
    // For the log.
    virtual std::string ToString() const = 0;
    // The quest whose level the flow plays, if any, and the same only when it is a quest of the saga.
    virtual const quillby::Quest* PlayedQuest() const = 0;
    virtual const quillby::Quest* SagaQuest() const = 0;
    // A test play from the level editor, which enters no level of the meta-game.
    virtual bool IsLevelEditor() const = 0;
    // The week's leaderboard level of the Secrets mode, which the level start popup shows as a story quest.
    virtual bool IsLeaderboardLevel() const { return false; }
    // The level and its place, as the flow's meta-game handler has them.
    virtual int LevelId() const = 0;
    virtual std::string LocationId() const = 0;
    // May be null.
    virtual const quillby::Location* Location() const = 0;
    virtual bool IsLocationUnlocked() const = 0;
    virtual ConsumableBalances EntryFee() const = 0;

    // On the map
    virtual Routine InitWorldScene(IGameFlow& gameFlow, const WorldSceneData& data, bool isPrimaryFlow) = 0;
    virtual Routine TryStartFlow(IGameFlow& gameFlow) = 0;
    virtual Routine ResumeFlow(IGameFlow& gameFlow) = 0;
    virtual Routine HideFlow(IGameFlow& gameFlow) = 0;
    virtual Routine TryCompleteFlow(IGameFlow& gameFlow) = 0;
    virtual void WorldSceneEntryFlowFinished(IGameFlow& gameFlow) = 0;
    virtual Ref<Popup> EntryPointClicked(IGameFlow& gameFlow, Analytics::LevelStartPopupOrigin origin,
                                         bool isAutomated) = 0;

    // Before the level
    virtual void InitLevelStartPopup(Ref<LevelStartPopup> popup) = 0;
    virtual Routine LevelStartPopupAppear(Ref<LevelStartPopup> popup, bool fadeBackground, bool& hasFTUE) = 0;
    virtual Routine LevelStartPopupDisappear(Ref<LevelStartPopup> popup) = 0;
    virtual std::vector<PreGameBooster> GetAdditionalPreGameBoosters() const = 0;
    virtual bool IsFreePreGameBooster(const PreGameBooster& booster) const = 0;
    // Enters the level and loads its scene. Nothing is paid until the first move.
    virtual void StartNextLevel(LevelLaunch launch) = 0;
    // Opens the level's session in the meta-game, through the flow's handler, once the flow has readied the try.
    virtual meta::MetaGameLevelManager::Session EnterLevelSession(std::span<const PreGameBooster> preGameBoosters) = 0;

    // In the level
    virtual void InitIngameLevelNumberBadge(Ref<LevelNumberBadge> badge) = 0;
    virtual std::string IngameUILevelNumber() const = 0;
    virtual quillby::LevelDifficultyLabel LevelDifficultyLabel() const = 0;
    virtual std::string PlayerCharacterId() const = 0;
    virtual bool ShowLevelStartObjectivesBanner() const = 0;
    virtual bool ShowTutorialFinger() const = 0;
    // True when the flow holds the player in the level, and the popup should stay open.
    virtual bool InterruptLeavingLevel(Ref<Popup> popup) = 0;
    virtual void LeaveLevelCanceled() = 0;
    // At the first move, which pays for the level.
    virtual void OnLevelStarted() = 0;

    // After the level
    virtual std::optional<MetaGameRewards> DefaultLevelCompletionRewards() const = 0;
    virtual std::optional<meta::EventTokenMultiplier> TokenMultiplier() const = 0;
    // What the win gives, and what has been collected in the running level.
    virtual int64_t GetCurrentMetaCollectibleAmount(const std::string& type) const = 0;
    // Takes over what an equal flow has won.
    virtual void SetLevelCompletedFlow(const ILevelFlow& completedLevelFlow) = 0;

    // For the analytics, beside the labels that `IAnalyticsLevel` gives
    virtual bool ShouldLogLevelCompletedFTUEStep() const = 0;
};

namespace LevelFlows {
// The saga's level of the story's first quest at the player's progress, as the translators' pictures of the level's
// start and end show it; with `questCompleted` a win goes on to the quest's outro. Null without a quest.
std::shared_ptr<ILevelFlow> ScreenshotStoryLevelFlow(bool questCompleted);
// The first trail of the first secret report, in a week of its own that no server knows, over the developers' levels;
// null without one. Defined beside the Secrets mode's level flows.
std::shared_ptr<ILevelFlow> ScreenshotSecretsLevelFlow();
}  // namespace LevelFlows

namespace LevelFlows::Priorities {
inline constexpr int Fallback = 1;
inline constexpr int SecretsLeaderboard = 2;
inline constexpr int ChoiceQuest = 3;
inline constexpr int ChoiceGroup = 4;
inline constexpr int Default = 5;
inline constexpr int QuestGroup = 6;
inline constexpr int EndGameEvent = 7;
inline constexpr int EventResults = 8;
}  // namespace LevelFlows::Priorities

}  // namespace quillby::game
