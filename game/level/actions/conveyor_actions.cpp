/*
 * Animates a conveyor belt's move: after a pause, the belt's views, the objects that enter and the
 * objects it carries start together. Moves are grouped by object id, so that an object going out
 * at one end and in at the other is shown twice, as a temporary copy that leaves and as its real
 * view that enters. The copy stands on the board under the negated id until its move is over.
 */
#include "game/level/actions/conveyor_actions.h"

#include "base/ordered_map.h"
#include "game/board_view/board_time.h"
#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/conveyor_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/level/actions/layer_actions.h"
#include "game/level/actions/tile_actions.h"

namespace quillby::game {
namespace {

constexpr float PAUSE_BEFORE_MOVE = 0.3f;
// Shared by the belt and the objects, as is the easing below, which keeps them in step.
constexpr float MOVE_DURATION = 0.3f;
constexpr Ease MOVE_TWEEN_TYPE = Ease::InOutSine;

// An object grows or shrinks in the middle third of the move that takes it through an end of the belt.
void ScaleMidway(Ref<GridObjectView> view, float scale, Ease ease) {
    // With a move of 0.3 s the scaling runs from 0.1 s to 0.2 s. A null view is let through, so
    // callers can pass on a lookup unchecked.
    if (view) Tween::Scale(view, scale, MOVE_DURATION / 3).Delay(MOVE_DURATION / 3).Ease(ease).Clock(GridClock());
}

void Enter(Ref<GridObjectView> view, Ease ease) {
    // Set at once, since the growth starts only after a delay and the view would show at its old
    // size until then.
    if (view) view->GetTransform()->SetLocalScale(0);
    ScaleMidway(view, 1, ease);
}

void Exit(Ref<GridObjectView> view) {
    ScaleMidway(view, 0, Ease::OutSine);
}

TweenHandle Carry(Ref<GridObjectView> view, Point to) {
    view->SetPosition(to);
    GridView::UpdateSortingOrder(view);
    return Tween::MoveLocal(view, view->GridView()->PointToPosition(to), MOVE_DURATION)
        .Ease(MOVE_TWEEN_TYPE)
        .Clock(GridClock());
}

// Under the negated id.
Ref<GridObjectView> CreateCopy(GridView& board, Ref<GridObjectView> view) {
    if (const Ref<TileView> tile = view.As<TileView>()) {
        const Ref<BoosterBlockerView> blocker = tile->GetComponent<BoosterBlockerView>();
        return board.CreateTileView(-tile->id, tile->GroupedTile(), tile->ObjectiveAlias(), tile->Group(),
                                    tile->Position(), tile->HitPoints(), tile->ObjectiveValue(),
                                    tile->ChildObjectiveValue(), blocker && blocker->IsEnabled(), true);
    }
    const Ref<LayerView> layer = view.As<LayerView>();
    // Neither a tile nor a layer: the caller then skips the leaving and just plays the children.
    if (!layer) return nullptr;
    return board.CreateLayerView(-layer->id, layer->LayerType(), layer->ObjectiveAlias(), layer->Position(),
                                 layer->HitPoints(), layer->ObjectiveValue(), layer->IndexInCell(), true);
}

}  // namespace

Routine ConveyorBeltsCreatedAction::Play() {
    Board().CreateConveyorBelts(m_belts);
    return RunChildrenAndDispose();
}

Steps ConveyorBeltGridObjectMovedAction::CoMove() {
    const Ref<GridObjectView> view = Board().GetGridObjectView(m_id);
    // Finding leaves the replacement in the list, so RunChildren still plays it. The outgoing view
    // is looked up before that starts.
    if (const auto* tile = FindChild<TileReplacedAction>()) Exit(Board().GetGridObjectView(tile->id));
    if (const auto* layer = FindChild<LayerReplacedAction>()) Exit(Board().GetGridObjectView(layer->id));
    const Routine children = RunChildren();

    // Checked after the children have been started, as they may have ended the view's use.
    if (view && view->IsInUse()) {
        if (m_warpIn) {
            view->GetTransform()->SetLocalPosition(Board().PointToPosition(*m_warpIn));
            Enter(view, Ease::InSine);
        }
        co_yield Co::Wait(Carry(view, m_newPosition));
    }
    co_yield Co::WaitOrContinue(children);
    // The lock holds until both the carrying and the children are done.
    Board().LockedTiles().erase(m_id);
    Dispose();
}

Steps ConveyorBeltGridObjectMovedAction::CoWarpCopy() {
    const Ref<GridObjectView> view = Board().GetGridObjectView(m_id);
    if (const Ref<GridObjectView> copy = CreateCopy(Board(), view)) {
        copy->GetTransform()->SetLocalPosition(view->GetTransform()->LocalPosition());
        Exit(copy);
        co_yield Co::Wait(Carry(copy, m_newPosition));
        Board().DestroyGridObjectView(-m_id);
    }
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

Steps ConveyorBeltUpdatedAction::CoUpdate() {
    // Taken out before FeedObjects runs the children; a move left in the list would be run twice,
    // and the second Run throws.
    const std::vector<Move*> moves = ExtractChildren<Move>();
    co_yield Co::Wait(PAUSE_BEFORE_MOVE);
    // A braced list is evaluated from left to right, so the creations in FeedObjects are started
    // before the moves look up their views.
    co_yield CoWaitAll({AnimateBelt(), FeedObjects(), RunMoves(moves)});
    Dispose();
}

Routine ConveyorBeltUpdatedAction::AnimateBelt() const {
    std::vector<Routine> running;
    for (const GridView::ConveyorViewGroup& belt : Board().ConveyorBelts()) {
        if (belt.id != m_id) continue;
        for (const Ref<ConveyorView>& view : belt.views)
            running.push_back(view->Animate(MOVE_DURATION, MOVE_TWEEN_TYPE));
    }
    return WhenAll(std::move(running));
}

Routine ConveyorBeltUpdatedAction::FeedObjects() {
    // The ids are read first, because a creation may give itself back to the pool once it runs.
    // The views are looked up afterwards, when the creations have been started.
    std::vector<int> newcomers;
    for (const TileCreatedAction* tile : FindChildren<TileCreatedAction>()) newcomers.push_back(*tile->Id());
    for (const LayerCreatedAction* layer : FindChildren<LayerCreatedAction>()) newcomers.push_back(*layer->Id());

    const Routine children = RunChildren();
    for (const int id : newcomers) Enter(Board().GetGridObjectView(id), Ease::InCubic);
    return children;
}

// An object with two moves goes out by the exit and comes in by the entry.
Routine ConveyorBeltUpdatedAction::RunMoves(const std::vector<Move*>& moves) const {
    OrderedMap<int, std::vector<Move*>> movesByObject;
    for (Move* move : moves) movesByObject[move->ObjectId()].push_back(move);

    std::vector<Routine> running;
    for (const auto& [id, own] : movesByObject) {
        // Of three moves, the first plays on the copy, the second plays just its children and the
        // third moves the real view. The copy is started first because it takes its place from the
        // view, which the last move may shift to the entry.
        if (own.size() > 1) running.push_back(own.front()->RunOnCopy());
        for (size_t index = 1; index + 1 < own.size(); ++index) running.push_back(own[index]->RunChildrenAndDispose());
        running.push_back(own.back()->Run());
    }
    return WhenAll(std::move(running));
}

}  // namespace quillby::game
