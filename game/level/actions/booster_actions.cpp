/*
 * Plays what boosters do apart from their chains, and how boosters arrive from leftover moves,
 * rewards or the player's own choice. Actions on an existing booster look up its view by id and go
 * on to their children even when there is none. The arrival actions read positions from their
 * TileCreatedAction children, play a flight or activation towards them, and then run those
 * children to make the tiles. Planes take their target from the handler's state, which is shared
 * between steps.
 */
#include "game/level/actions/booster_actions.h"

#include "game/board_view/boosters/booster_view.h"
#include "game/board_view/boosters/pre_game_booster_activation.h"
#include "game/board_view/visuals/boosters/planes/plane_visuals_controller.h"
#include "game/board_view/visuals/feature_visuals.h"
#include "game/content/data/pre_game_booster_data.h"
#include "game/content/data/static_data.h"
#include "game/content/game_data.h"
#include "game/level/actions/level_actions.h"
#include "game/level/actions/tile_actions.h"
#include "game/level/actions/view_moves.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_state_manager.h"
#include "game/level/waits.h"
#include "game/level_ui/moves_bar.h"
#include "shared/board/boosters/plane_data.h"
#include "shared/config/client/client_configuration.h"

namespace quillby::game {
namespace {

constexpr float MOVE_FLIGHT_STAGGER = 0.075f;
constexpr float PAUSE_AFTER_MOVE_FLIGHT = 1;
constexpr float PAUSE_BEFORE_REWARD = 0.3f;
constexpr float PAUSE_AFTER_REWARD = 0.2f;

// Target types without a matching booster give None, which the plane's view receives as its combo
// type.
TileType CargoOf(rules::AreaTargetType target) {
    switch (target) {
        case rules::AreaTargetType::Bomb: return TileType::BoosterBomb;
        case rules::AreaTargetType::LineCleanerHz: return TileType::BoosterLineCleanerHorizontal;
        case rules::AreaTargetType::LineCleanerVt: return TileType::BoosterLineCleanerVertical;
        default: return TileType::None;
    }
}

// Without an activation this returns an empty routine, so callers carry on to create their tiles.
// The spawn points must be added before Animate, which takes a point in time rather than a delay.
Routine AnimateTowards(Ref<PreGameBoosterActivation> activation, std::span<TileCreatedAction* const> tiles,
                       float delay) {
    if (!activation) return {};
    for (const TileCreatedAction* tile : tiles) activation->AddSpawnPoint(tile->Position());
    return activation->Animate(FrameTime::Now() + delay);
}

}  // namespace

Routine BoosterRotatedAction::Play() {
    if (const Ref<BoosterView> view = Board().GetGridObjectView<BoosterView>(m_id)) {
        // This toggles the view, so two rotations in a row bring it back to where it was.
        view->SetRotated(!view->IsRotated());
    } else {
        Log::Error("Trying to rotate non-existing booster view {}: {}", m_id,
                   Board().Session()->GetCompressedMinimalInputLogBase64());
    }
    return RunChildrenAndDispose();
}

Steps BoosterChargedAction::CoCharge() {
    co_yield CoWaitView(m_id);
    // The view is looked up after the wait and may still be missing. Its animation is started but
    // not awaited, so the children run alongside it.
    if (const Ref<BoosterView> view = Board().GetGridObjectView<BoosterView>(m_id)) Start(view->CoCharged());
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

void BoosterQueuedAction::Apply(GridObjectView& view) {
    if (const Ref<BoosterView> booster = Ref(&view).As<BoosterView>()) booster->BoosterQueued();
}

Steps BoosterThunderStrikeAction::CoStrike() {
    const Ref<LayerBoosterView> view = Board().GetGridObjectView<LayerBoosterView>(m_id);
    if (const auto target = VisualsOf<IThunderTargetVisuals>(view)) {
        co_yield Co::WaitOrContinue(RunRoutine(view, target->CoStrikeAnimation()));
    }
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

// Copies all it needs, so the action keeps no reference to the plane. With a travelStepDuration of
// 4, a plane at step 4 with a travelRatio of 0.5 is landing but has not arrived; at a ratio of 0
// it is not landing, whatever its step.
PlaneStepAction::PlaneStepAction(const rules::PlaneData& plane)
    : m_planeId(plane.id),
      m_planeGroupCount(plane.groupCount),
      m_comboType(CargoOf(plane.areaTargetType)),
      m_origin(plane.virtualOrigin),
      m_isLanding(plane.travelRatio > 0 && plane.stepCurrent >= plane.travelStepDuration),
      m_hasArrived(plane.travelRatio >= 1) {}

// The plane heads for its latest target, which the rules may have changed since this step.
Steps PlaneStepAction::CoFly() {
    if (const Ref<PlaneVisualsController> planes = Board().PlaneVisuals()) {
        // A plane without an entry in planeTargets is given its own origin as target.
        const Point* target = FindValue(Handler().State().planeTargets, m_planeId);
        planes->UpdatePlane({.id = m_planeId,
                             .planeGroupCount = m_planeGroupCount,
                             .comboType = m_comboType,
                             .origin = m_origin,
                             .target = target ? *target : m_origin},
                            &Board());
        if (m_isLanding) RunGameGridRoutine(planes, planes->LandPlane(m_planeId, &Board()));
        // Only the disposal is awaited; the landing runs alongside. When both flags are set, the
        // landing is started first and the children wait for the plane to go.
        if (m_hasArrived) co_yield Co::WaitOrContinue(RunGameGridRoutine(planes, planes->DisposePlane(m_planeId)));
    }
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

Steps LevelCompleteBoosterCreatedAction::CoFlyIn() {
    const std::vector<GameAction*>& siblings = Parent()->Children();
    // The delay grows with the place among all the parent's children, whatever their type: the
    // first leaves at once, the fourth waits 3 * 0.075 = 0.225.
    co_yield Delay(static_cast<float>(std::ranges::find(siblings, this) - siblings.begin()) * MOVE_FLIGHT_STAGGER);

    // The move counter changes as the flight starts. The action is extracted so that it does not
    // run again with the other children.
    if (MovesUpdatedAction* movesLeft = ExtractChild<MovesUpdatedAction>()) movesLeft->Run();
    // The tile is only looked up, not extracted: its position guides the flight, and it is created
    // with the children after the move has landed.
    const TileCreatedAction* booster = FindChild<TileCreatedAction>();
    if (const Ref<MovesBar> movesBar = Board().MovesBar(); movesBar && booster) {
        co_yield Co::WaitOrContinue(movesBar->TweenMoveToGrid(Board().PointToWorldPosition(booster->Position())));
    }
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
    // By now the action has been disposed of, so nothing after the children may use its members.
    // The pause just keeps the routine going for those who wait on it.
    co_yield Co::Wait(PAUSE_AFTER_MOVE_FLIGHT);
}

Steps PreGameBoosterCreatedAction::CoAnimate() {
    const Ref<PreGameBoosterData> data = GameData::Get()->staticConfig->PreGameBoosterData(m_id);
    const std::vector<TileCreatedAction*> tiles = FindChildren<TileCreatedAction>();
    if (!data) {
        Log::Error("Missing pre-game booster data: {}", m_id);
    } else if (data->InPlace() && GameData::Get()->GetClientConfiguration()->pregameBoostersAppearInPlace) {
        for (size_t index = 0; index < tiles.size(); ++index) {
            // Spreads the starts over m_delay: with 0.6 and three tiles they are 0, 0.2 and 0.4.
            // The division is never by zero, as the loop does not run without tiles.
            const float delay = m_delay * static_cast<float>(index) / static_cast<float>(tiles.size());
            // Each tile has an activation of its own, and none is awaited, so the children are run
            // while these are still playing.
            AnimateTowards(Board().CreatePreGameBoosterActivation(data, true), {&tiles[index], 1}, delay);
        }
    } else {
        // Here one activation serves all the tiles. It is played to the end and destroyed, and the
        // booster's duration passes before the children create the tiles.
        const Ref<PreGameBoosterActivation> activation = Board().CreatePreGameBoosterActivation(data, false);
        co_yield Co::WaitOrContinue(AnimateTowards(activation, tiles, m_delay));
        if (activation) Destroy(activation->GetSceneObject());
        co_yield Delay(data->Duration());
    }
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

Steps RewardBoostersCreatedAction::CoAnimate() {
    co_yield Co::Wait(PAUSE_BEFORE_REWARD);
    co_yield Co::WaitOrContinue(
        AnimateTowards(Board().CreateRewardBoosterActivation(), FindChildren<TileCreatedAction>(), 0));
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
    co_yield Co::Wait(PAUSE_AFTER_REWARD);
}

}  // namespace quillby::game
