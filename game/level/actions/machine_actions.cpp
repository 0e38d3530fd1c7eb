/*
 * Passes the events of elevators, line blockers and paths to the visuals that can show them, found
 * through VisualsOf. If an object lacks such visuals, the animation is left out and the child
 * actions still run. The shrinking of a path is the longest case, as it sorts its children into
 * those that play during the move and those that follow it.
 */
#include "game/level/actions/machine_actions.h"

#include "game/board_view/board_time.h"
#include "game/board_view/views/tile_view.h"
#include "game/level/actions/view_moves.h"
#include "game/level/waits.h"

namespace quillby::game {
namespace {

constexpr float MACHINE_SHRINK_DURATION = 0.3f;

}  // namespace

Steps ElevationSequenceAction::CoElevationSequence() {
    // The frame's wait lets elevations that begin in this same frame start their tweens; otherwise
    // the check could pass before there was anything to wait for.
    co_yield {};
    co_yield Until([&] { return !Board().ElevationTweensRunning(); });
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

Steps ElevateAction::CoElevate() {
    if (const auto elevator = VisualsOf<IElevatorVisuals>(Board().GetGridObjectView(m_id))) {
        const Elevation& lift = m_elevation;
        co_yield Co::WaitOrContinue(
            Start(elevator->Elevate(lift.from, lift.to, lift.index, lift.step, lift.tileSwaps)));
    }
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

Steps LineBlockerHitAction::CoLineBlockerHit() {
    if (const auto taser = VisualsOf<ITaserVisual>(Board().GetGridObjectView(m_id))) {
        co_yield Co::WaitOrContinue(Start(taser->CoTaze(m_to, m_activate)));
    }
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

void TilePathCreatedAction::Apply(GridObjectView& view) {
    if (const auto path = VisualsOf<ITilePathVisuals>(&view)) path->CreatePathVisuals(m_path, 0);
}

void ShrinkingChargeChangedAction::Apply(GridObjectView& view) {
    if (const auto path = VisualsOf<IShrinkingPathVisuals>(&view)) path->ChargeChanged(m_currentCharge);
}

Steps TilePathShrunkAction::CoShrink() {
    // Arrivals and charge changes are taken out before RunChildren, which would otherwise start
    // them along with the move. They run once the end piece is in place, charges ahead of
    // arrivals, even if a view was missing.
    const std::vector<ShrinkingCompletedAction*> arrivals = ExtractChildren<ShrinkingCompletedAction>();
    const std::vector<ShrinkingChargeChangedAction*> charges = ExtractChildren<ShrinkingChargeChangedAction>();
    const Routine children = RunChildren();

    const Ref<TileView> shrinkingView = Board().GetGridObjectView<TileView>(m_shrinkingTileId);
    const Ref<TileView> endPieceView = Board().GetGridObjectView<TileView>(m_endPieceId);
    if (shrinkingView && endPieceView) {
        co_yield Co::WaitOrContinue(Start(CoMove(shrinkingView, endPieceView)));
    } else {
        Log::Error("Missing shrinking tile view ({}) or its end piece view ({})", m_shrinkingTileId, m_endPieceId);
    }

    RunActions(charges);
    co_yield CoWaitAll({RunActions(arrivals), children});
    Dispose();
}

Steps TilePathShrunkAction::CoMove(Ref<TileView> shrinkingView, Ref<TileView> endPieceView) {
    // Visuals of this kind do the whole move themselves, so nothing below may touch the end piece.
    if (const auto mover = VisualsOf<IEndPieceVisuals>(shrinkingView)) {
        co_yield mover->CoShrink(m_to, endPieceView, MACHINE_SHRINK_DURATION);
        co_return;
    }

    // The piece turns the way that the path goes on, and shrinks away where it does not.
    const auto path = VisualsOf<IShrinkingPathVisuals>(shrinkingView);
    const Point onward = path ? path->GetPathPoint(m_to, -1).value_or(m_to) : m_to;
    // Without a path, onward equals m_to, so the rotation branch never uses a null path. The
    // scaling waits 0.15 seconds and takes 0.15, the rotation takes 0.3; both end with the move,
    // which is the only tween waited for.
    const TweenHandle turn =
        onward == m_to ? Tween::Scale(endPieceView, 0, MACHINE_SHRINK_DURATION / 2).Delay(MACHINE_SHRINK_DURATION / 2)
                       : Tween::RotateZ(endPieceView, path->GetEndPieceRotation(onward, m_to), MACHINE_SHRINK_DURATION);
    turn.Ease(Ease::InSine).Clock(GridClock());
    if (path) path->ShrinkingStarted(MACHINE_SHRINK_DURATION);

    const Reusable::Use use = endPieceView->CurrentUse();
    co_yield Co::Wait(
        Tween::MoveLocal(endPieceView, Board().PointToPosition(m_to), MACHINE_SHRINK_DURATION).Clock(GridClock()));
    // Skipped if the view was given to another object during the move, which would otherwise be
    // put on this cell.
    if (use) PlaceOnCell(endPieceView, m_to);
}

}  // namespace quillby::game
