/*
 * Turns events about layers, spreading fluids and flipboards into changes and animations of the
 * board's views. A creation makes the view and takes the layer's id out of the shared playback
 * state; a hit waits for its turn and then, for a limited time, for that id to go. A spread delays
 * its own creation and then hands the new view the flow animation. Where a view is missing, its
 * animation is skipped and the child actions still run.
 */
#include "game/level/actions/layer_actions.h"

#include "game/audio/audio_wrapper.h"
#include "game/board_view/board_time.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/views/tile_view.h"
#include "game/board_view/visuals/feature_visuals.h"
#include "game/level/actions/view_moves.h"
#include "game/level/game_action_handler.h"
#include "game/level/waits.h"

namespace quillby::game {
namespace {

// Upper limit on a hit's wait for its layer to be created; after it, the hit plays with or without
// a view.
constexpr float SPAWNED_LAYER_WAIT_SECONDS = 1;

constexpr float SPREAD_SECONDS_PER_CELL = 1.0f / 6;
constexpr float CARPET_SPEED = 2.2f;
constexpr float FAST_WATER_SPEED = 1;
constexpr float SLOW_WATER_SPEED = 0.5f;
constexpr float FAST_WATER_DISTANCE = 5;

constexpr float FLIP_SCALE_DURATION = 0.15f;
constexpr float FLIP_PAUSE = 0.1f;

// Float noise left by a tween is not worth a warning.
constexpr float SAME_SQUARED_DISTANCE = 1e-10f;

bool IsNear(Vec3 a, Vec3 b) {
    return (a - b).LengthSquared() < SAME_SQUARED_DISTANCE;
}

// The stage tells in the log which of CoFlip's checks found the conflict: 0 before growing, 1
// after it, 2 after the last pause.
void FixFlippedPosition(GridObjectView& view, int stage) {
    if (view.CheckPosition(true)) Log::Warning("Flipboard caused a view position conflict. Fixed - lvl {}", stage);
}

}  // namespace

Routine LayerCreatedAction::Play() {
    const Ref<LayerView> view =
        Board().CreateLayerView(m_id, m_layer.type, m_layer.objectiveAlias, m_layer.position, m_layer.hitPoints,
                                m_layer.objectiveValue, m_layer.indexInCell, true);
    if (view) view->GetTransform()->SetLocalPosition(Board().PointToPosition(m_layer.position));
    // Removed even when no view was made, since LayerDamagedAction polls this queue and would
    // otherwise wait out its full second.
    Handler().State().spawnerQueue.erase(m_id);
    Handler().State().viewsToCome.erase(m_id);
    return RunChildrenAndDispose();
}

Steps LayerDamagedAction::CoPlay() {
    GameActionHandler::Playback& playback = Handler().State();
    co_yield playback.layerDamagedActions.CoDequeue(m_id, this);
    for (float waited = 0; waited < SPAWNED_LAYER_WAIT_SECONDS && playback.spawnerQueue.contains(m_id);
         waited += GridClock()->Dt()) {
        co_yield {};
    }

    const Ref<LayerView> view = Board().GetGridObjectView<LayerView>(m_id);
    if (!view) Log::Error("Missing layer view: {}", m_id);
    co_yield CoHit(view);
}

Routine LayerCollectedAction::Play() {
    const Ref<LayerView> view = Board().GetGridObjectView<LayerView>(m_id);
    if (!view) return RunChildrenAndDispose();
    ShowScore(view->GetTransform()->LocalPosition(), m_score);
    return WhenAll({RunChildrenAndDispose(), Start(view->CoCollected())});
}

Routine LayerReplacedAction::Play() {
    const Ref<LayerView> view = Board().GetGridObjectView<LayerView>(id);
    return view ? WhenAll({RunChildrenAndDispose(), Start(view->CoReplaced())}) : RunChildrenAndDispose();
}

void LayerMovedAction::Apply(GridObjectView& view) {
    PlaceOnCell(&view, m_toPosition);
}

Steps SpreadAction::CoRun() {
    const float startTime = GridClock()->Time();
    // The nearest cell, at distance 1, starts at once. A carpet at squared distance 9 has distance
    // 3 and waits 2 / 6 / 2.2, about 0.15 seconds; water 3 cells away at half speed waits 2 / 6 /
    // 0.5, about 0.67.
    const float delay = (m_distance - 1) * SPREAD_SECONDS_PER_CELL / m_speed;
    co_yield Delay(delay);
    const float lateness = GridClock()->Time() - startTime - delay;

    // Taken out of the children so that RunChildrenAndDispose does not run it a second time. It
    // runs here, without being waited for, because its Play makes the view that the next lookup
    // needs.
    if (LayerCreatedAction* creation = ExtractChild<LayerCreatedAction>()) {
        const int id = *creation->Id();
        creation->Run();
        if (const auto visuals = VisualsOf<ISpreadVisuals>(Board().GetGridObjectView(id))) {
            co_yield Co::WaitOrContinue(
                Start(visuals->Spread(m_from, m_to, lateness, static_cast<int>(m_distance), m_speed)));
        }
    }
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

CarpetSpreadFluidAction::CarpetSpreadFluidAction(Point from, Point to, int squareDistance)
    : SpreadAction(from, to, std::sqrt(static_cast<float>(squareDistance)), CARPET_SPEED) {}

Routine WaterSpreadAction::Play() {
    AudioWrapper::Instance()->PostEvent("sfx/gameplay/water_spread");
    return SpreadAction::Play();
}

Routine WaterSpreadStartedAction::Play() {
    const std::vector<WaterSpreadAction*> spreads = FindChildren<WaterSpreadAction>();
    for (WaterSpreadAction* spread : spreads) {
        // The last child's distance sets the speed of all: at 5 it is still slow, at 6 fast. This
        // has to happen before the children run, as each works out its delay from the speed.
        spread->SetSpeed(spreads.back()->Distance() > FAST_WATER_DISTANCE ? FAST_WATER_SPEED : SLOW_WATER_SPEED);
    }
    return RunChildrenAndDispose();
}

void FlipBoardAction::Apply(GridObjectView& view) {
    if (const auto flipboard = VisualsOf<IFlipboardVisuals>(&view)) flipboard->ActivateFlip();
}

// The floors of both cells show while the object is away, and then change places along with what stood on them.
Steps FlipAction::CoRun() {
    const Ref<GridObjectView> view = Board().GetGridObjectView(m_id);
    const Ref<CellView> oldCell = Board().GetCellView(m_fromPosition);
    const Ref<CellView> newCell = view ? Board().GetCellView(view->Position()) : nullptr;
    if (oldCell && newCell) {
        const bool oldCellShowed = oldCell->IsCenterVisible();
        const bool newCellShowed = newCell->IsCenterVisible();
        oldCell->SetCenterVisible(true);
        newCell->SetCenterVisible(true);
        if (view.Is<TileView>()) Board().LockTile(m_id);

        co_yield CoFlip(view);

        // Crosswise: each cell takes the visibility that the other had before both were forced to
        // show.
        newCell->SetCenterVisible(oldCellShowed);
        oldCell->SetCenterVisible(newCellShowed);
    }
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

Steps FlipAction::CoFlip(Ref<GridObjectView> view) {
    // Views are reused, so this turns false once the view no longer serves this object. It is
    // tested after a wait, before the position is corrected. An early return still lets CoRun swap
    // the floors.
    const Reusable::Use use = view->CurrentUse();
    const Ref<Transform> visuals = view->VisualsRoot();
    if (!IsNear(visuals->LocalPosition(), Vec3::ZERO)) Log::Warning("view {} not at 0-position.", view->Name());
    if (!IsNear(visuals->LocalScale(), Vec3::ONE)) Log::Warning("view {} non identity scale.", view->Name());

    // The view already stands on the new cell; only its visuals are drawn at the old one. For a
    // flip from (2, 3) to (5, 3) they are shifted by (-3, 0) cells until they have shrunk away.
    visuals->SetLocalPosition(Board().PointToPosition(m_fromPosition - view->Position()));
    co_yield Co::Wait(Tween::Scale(visuals, 0, FLIP_SCALE_DURATION).Ease(Ease::InSine).Clock(GridClock()));
    co_yield Co::Wait(FLIP_PAUSE);
    if (!use) co_return;

    visuals->SetLocalPosition(Vec3::ZERO);
    FixFlippedPosition(*view, 0);
    co_yield Co::Wait(Tween::Scale(visuals, 1, FLIP_SCALE_DURATION).Ease(Ease::OutSine).Clock(GridClock()));
    if (use) FixFlippedPosition(*view, 1);
    co_yield Co::Wait(FLIP_PAUSE);
    if (use) FixFlippedPosition(*view, 2);
}

}  // namespace quillby::game
