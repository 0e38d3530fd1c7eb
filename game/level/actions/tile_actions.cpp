/*
 * Plays what the rules report about single tiles: creation, damage, collection, replacement,
 * swaps, detection, consumer targets and treasures. Each action looks its view up by id, changes
 * or animates it, and then runs its own children, also when the view is missing, so that one lost
 * view does not stop the rest of the tree. Several actions look at their parent to choose how to
 * play. Damage, in addition, is ordered for each tile by a queue in the handler's shared state.
 */
#include "game/level/actions/tile_actions.h"

#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/boosters/booster_animation_visuals.h"
#include "game/board_view/visuals/feature_visuals.h"
#include "game/content/game_data.h"
#include "game/level/actions/booster_chain_action.h"
#include "game/level/actions/match_actions.h"
#include "game/level/actions/view_moves.h"
#include "game/level/game_action_handler.h"
#include "game/services/game_events.h"
#include "shared/config/client/client_configuration.h"

namespace quillby::game {
namespace {

// Logs a missing view but still returns null, so callers have to test the result.
Ref<TileView> RequireTileView(const GridView& board, int id) {
    const Ref<TileView> view = board.GetGridObjectView<TileView>(id);
    if (!view) Log::Error("Missing tile view: {}", id);
    return view;
}

}  // namespace

Routine TileCreatedAction::Play() {
    const Ref<TileView> view = Board().CreateTileView(m_id, m_tile.groupedTile, m_tile.objectiveAlias, m_tile.group,
                                                      m_tile.position, m_tile.hitPoints, m_tile.objectiveValue,
                                                      m_tile.childObjectiveValue, m_tile.isBoosterBlocker, true);
    // Comes before the null check, so that an id whose view could not be made does not stay listed
    // as still to come.
    Handler().State().viewsToCome.erase(m_id);
    if (!view) return RunChildrenAndDispose();
    view->GetTransform()->SetLocalPosition(Board().PointToPosition(m_tile.position));

    const BoosterHitAction* hit = ParentAs<BoosterHitAction>();
    if (ParentAs<MatchCollectedAction>()) {
        // Started without waiting for it, so the children play alongside the animation.
        Start(view->CoCreated());
    } else if (hit && hit->Type() == BoosterType::Lightning) {
        if (const auto visuals = VisualsOf<BoosterAnimationVisuals>(view)) visuals->CreatedByLightningCombo();
    }
    return RunChildrenAndDispose();
}

Steps TileDamagedAction::CoPlay() {
    // Pieces reach a consumer in the order of their flights, whatever order the rules fed it in.
    GridObjectActionQueue& queue = Handler().State().tileDamagedActions;
    if (ParentAs<TileConsumedAction>()) {
        // Damage under a consumer takes itself out of the queue and goes on, while other damage
        // goes through the queue in its turn.
        queue.Remove(m_id, *this);
    } else {
        co_yield queue.CoDequeue(m_id, this);
    }

    co_yield CoWaitView(m_id);
    const Ref<TileView> view = RequireTileView(Board(), m_id);
    if (view && view->ObjectiveAlias() == TileType::BlockDig1HP) {
        EventManager::Fire<GameEvents::Ingame::DigBlockerHit>();
    }
    co_yield CoHit(view);
}

Steps TileCollectedAction::CoCollect() {
    co_yield CoWaitView(m_id);
    const Ref<TileView> view = RequireTileView(Board(), m_id);
    if (view) ShowScore(view->GetTransform()->LocalPosition(), m_score);

    // The children start before the collect animation, and a `TreasureAction` among them writes to
    // this same view. The score is read above because the action may be disposed from here on.
    // Both routines are then waited for, so the longer one decides when this ends.
    const Routine children = RunChildrenAndDispose();
    if (view) co_yield Co::WaitOrContinue(Start(view->CoCollected()));
    co_yield Co::WaitOrContinue(children);
}

Steps TileReplacedAction::CoReplace() {
    co_yield CoWaitView(id);
    const Ref<TileView> view = RequireTileView(Board(), id);

    // As with a collected tile, children and animation overlap, and the action ends after both.
    const Routine children = RunChildrenAndDispose();
    if (view) co_yield Co::WaitOrContinue(Start(view->CoReplaced()));
    co_yield Co::WaitOrContinue(children);
}

Routine TileSwappedAction::Play() {
    // A negative first id skips the second arrival as well, so a swap with an empty cell has to
    // name its tile as the first.
    if (m_first.id < 0) return RunChildrenAndDispose();
    const Ref<TileView> first = RequireTileView(Board(), m_first.id);
    if (first) PlaceOnCell(first, m_first.position);

    if (m_second.id < 0) return RunChildrenAndDispose();
    Ref<TileView> second = Board().GetGridObjectView<TileView>(m_second.id);
    // The second tile may have no view under its own id; then the one filed under the previous id
    // is moved in its place.
    if (!second) second = Board().GetGridObjectView<TileView>(m_secondPreviousId);
    if (second) {
        PlaceOnCell(second, m_second.position);
    } else {
        Log::Error("Trying to swap non-existing tileview of id {}", m_second.id);
    }

    // The crossover needs a swap that triggers boosters, a booster on both sides, and a timing
    // variant other than `Immediate`. In other cases the children run directly.
    const bool boostersMeet =
        m_triggerBoosters && first.Is<BoosterView>() && second.Is<BoosterView>() &&
        GameData::Get()->GetClientConfiguration()->core.boosterTimingVariant != BoosterTimingVariant::Immediate;
    return boostersMeet ? Start(CoPlayCrossover(first.As<BoosterView>(), second.As<BoosterView>()))
                        : RunChildrenAndDispose();
}

Steps TileSwappedAction::CoPlayCrossover(Ref<BoosterView> first, Ref<BoosterView> second) {
    if (const Ref<SceneObject> effect = Board().CreateBoosterCrossoverEffects(first, second)) {
        first->SetVisible(false);
        second->SetVisible(false);
        // Also ends when the effect is gone, which would otherwise leave both boosters hidden.
        // Only an effect that still exists is given back to the pool.
        co_yield Co::WaitUntil([&] { return !effect || !effect->IsActiveSelf(); });
        if (effect) SceneObjectPool::Dispose(effect);
        first->SetVisible(true);
        second->SetVisible(true);
    }
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

Routine TileDetectedAction::Play() {
    if (!m_wasDetected) return RunChildrenAndDispose();

    if (const Ref<TileView> view = Board().GetGridObjectView<TileView>(m_id)) {
        Start(view->CoDetected());
    } else {
        Log::Error("Detected tile missing: {}", m_id);
    }
    // The detector reacts even when the view of the detected tile is missing.
    if (const auto detector = VisualsOf<IDetectorVisuals>(Board().GetGridObjectView(m_detectorId))) {
        detector->DetectableCrossed();
    }
    return RunChildrenAndDispose();
}

Steps ConsumerTargetChangedAction::CoSetTarget() {
    const Ref<TileView> view = Board().GetGridObjectView<TileView>(m_id);
    if (!view) Log::Error("Consumer tile view missing: {}", m_id);
    if (const auto consumer = VisualsOf<IConsumerVisuals>(view)) {
        // The children wait until the consumer has finished turning to its new target.
        co_yield Co::WaitOrContinue(Start(consumer->SetTarget(m_type, m_target)));
    }
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

Routine TreasureAction::Play() {
    // The collected piece is known only through the parent, so this works just as a direct child
    // of a `TileCollectedAction`.
    const TileCollectedAction* collection = ParentAs<TileCollectedAction>();
    const auto view = collection ? Board().GetGridObjectView<GameplayRewardView>(*collection->Id()) : nullptr;
    if (view) {
        Store(*view);
        ShowScore(view->GetTransform()->LocalPosition(), Score());
    } else {
        Log::Error("Object that is not has a TreasureView tries to give treasures");
    }
    return RunChildrenAndDispose();
}

}  // namespace quillby::game
