/*
 * Connects the start, the end and the counters of a level to the scene and the interface, largely
 * by firing events. Each action does its own part first and then runs its children, so whatever
 * hangs below it comes later. Both endings hold their children back until the board's objective
 * tweens are over.
 */
#include "game/level/actions/level_actions.h"

#include "game/backend/player.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/grid_object_view.h"
#include "game/level/actions/booster_chain_action.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/waits.h"
#include "game/level_ui/hud_objective_item.h"
#include "game/level_ui/hud_objective_list.h"
#include "game/services/game_events.h"
#include "shared/config/board/objective.h"

namespace quillby::game {
namespace {

namespace Ingame = GameEvents::Ingame;

constexpr float PAUSE_AFTER_LAST_MOVE = 0.5f;

// The others are counted as their pieces reach the interface.
bool IsCountedByEvent(ObjectiveType type) {
    // These three pass before the mapping to layers and tiles is looked at, so they count by event
    // whatever they map to. Any other type that maps to a layer or a tile does not.
    if (type == ObjectiveType::Carpet || type == ObjectiveType::Water || type == ObjectiveType::DoubleCarpet) {
        return true;
    }
    return Objective::LayerFromObjective(type) == LayerType::None &&
           Objective::TileFromObjective(type) == TileType::None;
}

}  // namespace

// A level of several boards comes in with its first change of board. The board's views have been made in this frame,
// under the loading screen, and the pools filled for what the level makes most; the level begins with the next frame,
// so that its first frames make nothing.
Steps LevelStartedAction::CoStart() {
    Board().CreateGridFrame(false, false);
    // With several boards, only the frame is made here and the children follow at once, without
    // the preload, the LevelLoaded call or the transition.
    if (const Ref<GameStateManager> session = Board().Session(); !session->IsMultiGrid()) {
        Board().PreLoad();
        co_yield {};
        session->LevelLoaded();
        co_yield Co::WaitOrContinue(GameScene::Instance()->TransitionIn());
    }
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

Steps LevelCompletedAction::CoComplete() {
    Log::Info("LEVEL COMPLETED");
    // Set before the first wait, so that code reading the playback state sees the completion while
    // objectives are still in motion.
    Handler().State().hasLevelCompleteStarted = true;
    EventManager::Fire<Ingame::LevelCompleted>(Player::Instance()->CurrentLevelNumber());

    co_yield Until([&] { return !Board().IsTweeningObjectives(); });
    co_yield Co::WaitOrContinue(GameScene::Instance()->ShowLevelCompletedBanner());
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

Steps LevelFailedAction::CoWaitTweens() {
    Log::Info("LEVEL FAILED");
    co_yield Until([&] { return !Board().IsTweeningObjectives(); });
    // Counted from the end of the tweens, not from the failure itself.
    co_yield Co::Wait(PAUSE_AFTER_LAST_MOVE);
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

Routine PreGameplayMoveAction::Play() {
    EventManager::Fire<Ingame::PreGameplayMove>();
    return RunChildrenAndDispose();
}

Routine ObjectiveUpdatedAction::Play() {
    if (IsCountedByEvent(m_type)) EventManager::Fire<Ingame::ObjectiveUpdated>(m_type, m_currentValue, m_maxValue);
    // Fires for every type, so a listener that needs all changes must use this event and not the
    // one above.
    EventManager::Fire<Ingame::ObjectiveUpdatedSecondaryEvent>(m_type, m_currentValue, m_maxValue);
    return RunChildrenAndDispose();
}

Routine GridObjectiveTargetChangedAction::Play() {
    if (const Ref<HudObjectiveItem> item = Board().GetObjectiveItem(m_type))
        item->IncreaseProgressTarget(m_targetAdded);
    return RunChildrenAndDispose();
}

Routine GridObjectiveAddLockAction::Play() {
    if (const Ref<HudObjectiveItem> item = Board().GetObjectiveItem(m_type)) item->AddLock(m_delta);
    return RunChildrenAndDispose();
}

Routine MovesUpdatedAction::Play() {
    EventManager::Fire<Ingame::MovesUpdated>(static_cast<int>(m_moves));
    return RunChildrenAndDispose();
}

// Coins that a booster wins fly from it to the interface.
Routine CurrencyBalanceUpdatedAction::Play() {
    const BoosterStepAction* step = ParentAs<BoosterStepAction>();
    // Coins fly only if the parent is a booster step and the list exists. Otherwise the balance
    // event below is all that happens.
    if (const Ref<HudObjectiveList> objectives = Board().HudObjectiveList(); step && objectives) {
        const Ref<GridObjectView> booster = Board().GetGridObjectView(*step->Id());
        const Vec3 start = booster ? Board().PointToPosition(booster->Position()) : Board().VisibleCenter();
        // The start is local to the board and is converted to world space for the interface. If
        // the booster's view has gone, the coins leave from the middle of the visible board.
        objectives->GiveLevelCompleteCoins(static_cast<int>(m_amount), Board().GetTransform()->TransformPoint(start),
                                           1);
    }
    EventManager::Fire<Ingame::CurrencyBalanceUpdated>(std::string(ConsumableType::Coins), m_amount);
    return RunChildrenAndDispose();
}

}  // namespace quillby::game
