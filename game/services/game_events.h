#pragma once

#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/runtime/event_manager.h"
#include "game/common/level_end_reason.h"
#include "game/prelude.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/client/tutorial.h"
#include "shared/config/story/quest.h"

namespace quillby::meta {
enum class GameState;
struct MetaGameOperation;
}  // namespace quillby::meta

namespace quillby::game {

class BoosterBlockerView;
class ExpansionAreaView;
class GameStateManager;
class GridView;
class LayerView;
class QuestLevelFlow;
class TileView;

namespace Vantor::Billing {
struct Product;
}

// What the game's features tell each other over the event bus. Whoever fires one knows nothing of who hears it.
//
//     EventManager::Register<GameEvents::Ingame::MovesUpdated>(this, &MovesBar::ShowMoves);
namespace GameEvents {

// Player data, the meta-game and services

struct SaveDataUpdated : Event<> {};  // The name, avatar or league that the player shows.
struct PlayerLoggedIn : Event<> {};
struct ProgressIncreased : Event<> {};
struct LocationsUpdated : Event<> {};
struct QuestsUpdated : Event<> {};
struct TemporaryEffectsUpdated : Event<> {};
struct CollectionsUpdated : Event<> {};
struct ConsumableUpdated : Event<> {};
struct ProductPurchased : Event<const Vantor::Billing::Product&> {};
struct MetaGameOperationApplied : Event<const meta::MetaGameOperation& /*operation*/, bool /*isReapply*/> {};
struct StateUpdatedFromServer : Event<> {};
// Before the stored mode is replaced.
struct GameStateChanged : Event<meta::GameState /*oldState*/, meta::GameState /*newState*/> {};
struct LocalSaveLoaded : Event<> {};
struct MusicMoodChanged : Event<MusicMood /*oldMood*/, MusicMood /*newMood*/> {};
struct ServerTimeUpdated : Event<> {};
struct ResumedFromBackground : Event<float /*secondsInBackground*/> {};
struct FacebookLoggedIn : Event<> {};
struct FacebookLiked : Event<> {};
struct VantorSessionInitialized : Event<> {};
struct VantorPaymentInitialized : Event<> {};
struct SingularEventSent : Event<const std::string& /*eventName*/> {};  // A post-install analytics event went out.
struct AdShown : Event<> {};

// Tutorial, cutscenes and tooltips

struct UIActionForced : Event<UIAction> {};  // None when the player is free again.
struct FTUEVisibilityChanged : Event<bool /*visible*/> {};
struct TutorialItemShown : Event<const Tutorial::Item&> {};
// The listener calls back when the move is done.
struct TutorialLocationChanged : Event<const Tutorial::Item&, Callback<>> {};
struct FullScreenBlockingStarted : Event<> {};
struct FullScreenBlockingEnded : Event<> {};
struct TooltipShown : Event<> {};

// Scenes, the world map and the start of a level

struct SceneWillChange : Event<std::type_index> {};  // The class of the next scene view.
struct SceneChanged : Event<> {};
struct PreSceneChangeFadeIn : Event<> {};
struct SceneStarted : Event<> {};
struct ChapterAssetsLoaded : Event<> {};
struct WorldSceneOnStart : Event<> {};
struct WorldSceneLoaded : Event<> {};
struct WorldSceneEntryFlowFinished : Event<> {};
struct WorldSceneLevelCompleteFinished : Event<int /*levelNumber*/> {};
struct WorldSceneInitAfterQuestLevelComplete : Event<const Quest&> {};
struct ChangeGameStateUI : Event<meta::GameState /*oldState*/, meta::GameState /*newState*/> {};
struct RefreshFlowsAfterCheatPopupClosed : Event<> {};
// The developer's cheats panel was put away: it stands over the screen without being a popup.
struct CheatsPanelClosed : Event<> {};
struct NextLevelDifficulty : Event<LevelDifficultyLabel> {};
// Fired with FireAndWait: the popup waits for a routine that a handler returns.
struct LevelStartPopupPreAppear : Event<int /*levelNumber*/, LevelEndReason> {};

// Quests

struct GrindQuestProgressWillIncrease : Event<int /*amount*/> {};
struct GrindQuestProgressIncreased : Event<int /*amount*/> {};
struct QuestGroupFlowResumed : Event<QuestLevelFlow&> {};
struct QuestCompletedFlowFinished : Event<const Quest&> {};
struct PreStarSystemQuestClaim : Event<const Quest&> {};
struct StarSystemQuestClaimFlowStarted : Event<const Quest&> {};

// The events of a running level.
namespace Ingame {

// The course of the level

struct GamelogicInitialized : Event<Ref<GameStateManager>> {};
struct LevelLoaded : Event<> {};
struct LevelStarted : Event<> {};
struct LevelWillBeCompleted : Event<> {};  // The rules know it; playback has yet to get there.
struct LevelCompleted : Event<int /*levelNumber*/> {};
struct LevelEnded : Event<bool /*completed*/> {};
struct CheatLevelCompleted : Event<> {};
struct OutOfMoves : Event<int /*levelNumber*/> {};
struct MovesPurchased : Event<> {};
struct MovesUpdated : Event<int /*moves*/> {};
struct MovesLow : Event<bool /*active*/> {};
struct PreGameplayMove : Event<> {};
struct RunActionsStarted : Event<> {};
struct RunActionsEnded : Event<> {};

// Input and power-ups

struct SwapStarted : Event<> {};
struct SwapCanceled : Event<> {};
struct PowerUpSelected : Event<PowerUpType> {};  // None when it is put away.
struct PowerUpTapActivated : Event<PowerUpType, int /*x*/, int /*y*/> {};
struct PowerUpSwapActivated : Event<PowerUpType, int /*fromX*/, int /*fromY*/, int /*toX*/, int /*toY*/> {};
struct PowerUpHighlighted : Event<bool /*highlightVisible*/> {};
struct PowerUpClickedOutsideGrid : Event<> {};

// Score, objectives and banners

struct ScoreUpdated : Event<int64_t /*totalScore*/> {};
// Only for objectives that no piece flies to; the secondary event follows for all.
struct ObjectiveUpdated : Event<ObjectiveType, int64_t /*collected*/, int64_t /*maxValue*/> {};
struct ObjectiveUpdatedSecondaryEvent : Event<ObjectiveType, int64_t /*collected*/, int64_t /*maxValue*/> {};
struct CurrencyBalanceUpdated : Event<const std::string& /*type*/, int64_t /*amount*/> {};
struct HideObjectivesBanner : Event<> {};
struct HideEventObjectivesBanner : Event<> {};
struct ObjectivesBannerAppearing : Event<> {};
struct ObjectivesBannerDisappeared : Event<> {};
struct EventObjectivesBannerAppearing : Event<> {};
struct EventObjectivesBannerDisappeared : Event<> {};

// The board

struct GridCleared : Event<> {};
struct DigBlockerHit : Event<> {};
struct TileCollected : Event<Ref<TileView>> {};
struct LayerCollected : Event<Ref<LayerView>> {};
struct TiledLayerCollected : Event<Ref<LayerView>> {};  // The view may be null.
struct WallCollected : Event<Ref<LayerView>> {};        // The view may be null.
struct BoosterBlockerViewUpdated : Event<Ref<BoosterBlockerView>, bool /*enabled*/> {};
// Handlers add the routines that the board should wait for.
struct TransitionIn : Event<Ref<GridView>, std::vector<Routine>&> {};
struct TransitionOut : Event<Ref<GridView>, std::vector<Routine>&> {};
struct ExpansionAreaRevealStarted : Event<Ref<ExpansionAreaView>> {};
struct ExpansionAreaRevealEnded : Event<Ref<ExpansionAreaView>> {};

}  // namespace Ingame
}  // namespace GameEvents
}  // namespace quillby::game
