/*
 * Shows a cascade as one continuous fall per tile. Playing first regroups the reported moves by
 * tile id, then starts a coroutine for each tile that waits out its delay, runs its creation if it
 * has one, tweens it along its path and lands it. Actions tied to a cell run as the fall reaches
 * that cell. The falls keep pointers into m_cascadingTiles, so the map must not change once they
 * have started. Children left on the cascade itself play after the falls.
 */
#include "game/level/actions/cascade_actions.h"

#include "game/board_view/board_time.h"
#include "game/board_view/entry_clip.h"
#include "game/level/actions/tile_actions.h"
#include "game/level/actions/view_moves.h"
#include "game/level/game_action_handler.h"
#include "game/level/waits.h"

namespace quillby::game {
namespace {

// In steps: a fall takes a little longer than its cells, for the time it needs to gather speed.
constexpr float FALL_RUN_UP = 0.6f;
constexpr float SHORTEST_FALL = 2;

// The whole part of the distance picks the segment and the rest the place in it: 1.25 is a quarter
// of the way from points[1] to points[2]. Both indexes stop at the last point. The list must not
// be empty, or `last` would wrap around.
Vec3 PointAlong(const std::vector<Vec3>& points, float distance) {
    const size_t last = points.size() - 1;
    const size_t index = std::min(static_cast<size_t>(distance), last);
    return Lerp(points[index], points[std::min(index + 1, last)], distance - static_cast<float>(index));
}

}  // namespace

Routine CascadeStepAction::Play() {
    --Handler().State().upcoming.cascadeSteps;
    return RunChildrenAndDispose();
}

Routine CascadeStartedAction::Play() {
    CollectCascadingTiles();
    return Start(CoRunCascades());
}

void CascadeStartedAction::CollectCascadingTiles() {
    int stepIndex = 0;
    for (CascadeStepAction* step : ExtractChildren<CascadeStepAction>()) {
        for (TileCascadedAction* move : step->ExtractChildren<TileCascadedAction>()) {
            if (!m_cascadingTiles.contains(move->id)) {
                // The delay is the index of the step in which the tile first moves: one that joins
                // at index 2 waits 2 * 0.075 = 0.15 s.
                m_cascadingTiles[move->id] = {.id = move->id,
                                              .startDelay = stepIndex,
                                              .createAction = step->ExtractChild<TileCreatedAction>(move->id)};
            }
            CascadingTile& tile = m_cascadingTiles[move->id];
            tile.path.push_back(move->position);
            // Grows together with the path, so one index serves both. The move and the creation
            // have been taken out by now and cannot land in this list.
            tile.pathActions.push_back(step->ExtractChildrenWithId(move->id));
            move->Dispose();
        }
        if (!step->Children().empty()) Log::Error("Something left in cascade step");
        // Run even when emptied, because its Play lowers the count of upcoming steps and gives the
        // step back.
        step->Run();
        ++stepIndex;
    }
}

Steps CascadeStartedAction::CoRunCascades() {
    std::vector<Routine> falls;
    for (auto& [id, tile] : m_cascadingTiles) falls.push_back(Start(CoCascade(&tile)));
    co_yield CoWaitAll(std::move(falls));
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

Steps CascadeStartedAction::CoCascade(CascadingTile* tile) {
    co_yield Delay(static_cast<float>(tile->startDelay) * CASCADE_STEP_DURATION);
    if (tile->createAction) tile->createAction->Run();
    co_yield CoWaitView(tile->id);

    const Ref<TileView> view = Board().GetGridObjectView<TileView>(tile->id);
    if (!view) {
        Log::Error("Tile view missing: {}", tile->id);
    } else if (Board().IsOffScreen(view->Position()) && Board().IsOffScreen(tile->path.back())) {
        PlaceOnCell(view, tile->path.back());
    } else {
        // Taken before the wait and tested after it, so that a view whose use ended during the
        // fall is not landed.
        const Reusable::Use use = view->CurrentUse();
        const EntryClip clip(&Board(), view, view->Position(), tile->path.front());
        co_yield Co::Wait(StartFall(*tile, view));
        if (use) Land(*tile, view);
    }
    // The full length exceeds the threshold of the last cell, so this runs whatever is left, also
    // when the view was missing or the fall was skipped.
    RunPathActions(*tile, static_cast<float>(tile->path.size()));
}

TweenHandle CascadeStartedAction::StartFall(CascadingTile& tile, Ref<TileView> view) {
    Tween::Cancel(view);
    view->GetTransform()->SetLocalScale(tile.createAction ? 0 : 1);
    if (tile.createAction) {
        Tween::Scale(view, 1, CASCADE_STEP_DURATION / 2).Delay(CASCADE_STEP_DURATION / 4).Clock(GridClock());
    }

    std::vector<Vec3> points{view->GetTransform()->LocalPosition()};
    for (const Point cell : tile.path) points.push_back(Board().PointToPosition(cell));
    view->CascadeStarted();

    const auto cells = static_cast<float>(tile.path.size());
    const Callback<float> fall{&Handler(), [&tile, view, points = std::move(points)](float cellsFallen) {
                                   view->GetTransform()->SetLocalPosition(PointAlong(points, cellsFallen));
                                   RunPathActions(tile, cellsFallen);
                               }};
    // One cell would give 1.6 steps and is raised to 2, or 0.15 s; three cells give 3.6 steps, or
    // 0.27 s.
    return Tween::Value(view, 0, cells, CASCADE_STEP_DURATION * std::max(cells + FALL_RUN_UP, SHORTEST_FALL), fall)
        .Ease(Ease::InSine)
        .Clock(GridClock());
}

void CascadeStartedAction::Land(const CascadingTile& tile, Ref<TileView> view) {
    PlaceOnCell(view, tile.path.back());
    if (view->ShouldApplyCascadeForce()) view->AddForce({0, -Board().Springs().cascadeStopImpulse});
    Start(view->CoCascaded());
    Board().LockedTiles().erase(tile.id);
}

// What happens in a cell starts when the tile is half-way into it.
void CascadeStartedAction::RunPathActions(CascadingTile& tile, float cellsFallen) {
    // A loop, because one long frame can pass several cells: going from 0.4 to 1.6 runs cells 0
    // and 1.
    while (tile.cellsReached < tile.path.size() && cellsFallen > static_cast<float>(tile.cellsReached) + 0.5f) {
        for (GameAction* action : tile.pathActions[tile.cellsReached++]) action->Run();
    }
}

}  // namespace quillby::game
