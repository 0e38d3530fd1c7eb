/*
 * Plays a reshuffle in two flights: moved and replaced pieces fly to the visible centre, then the
 * moved ones fly out to their new cells. The gathering only reads the child actions; the dealing
 * takes them out of the tree and uses them up, so it has to come second. Children of other kinds
 * run at the end, when the action is disposed.
 */
#include "game/level/actions/reshuffle_action.h"

#include "game/audio/audio_wrapper.h"
#include "game/board_view/board_time.h"
#include "game/board_view/grid_view.h"
#include "game/level/actions/tile_actions.h"
#include "game/level/waits.h"
#include "game/level_ui/praise/praiser.h"

namespace quillby::game {
namespace {

constexpr float PRAISE_DURATION = 0.5f;
constexpr int FLYING_SORTING_ORDER = 10000;
constexpr float BOW_PER_CELL = 0.3f;
constexpr float FLIGHT_DURATION_FACTOR = 0.2f;
constexpr float DELAY_PER_CELL = 0.1f;

// The further a piece has to go, the later it starts and the wider it bows to its right.
TweenHandle TweenCurved(Ref<TileView> view, Vec3 target, Ease ease) {
    // A missing view gives an empty handle, which the gathering puts in its list like the others.
    if (!view) return {};
    const Vec3 start = view->GetTransform()->LocalPosition();
    const Vec2 heading = (target - start).XY().Normalized();
    // A piece that is already at its target has no heading, so it bows straight up. Otherwise the
    // heading is turned a quarter clockwise: flying right, (1, 0), gives (0, -1).
    const Vec3 side = heading == Vec2::ZERO ? Vec3::UP : Vec3(heading.y, -heading.x);
    const float distance = Distance(start, target);
    const Vec3 bow = side * ((distance + Random::Value()) * BOW_PER_CELL);

    view->SetSortingOrder(FLYING_SORTING_ORDER);
    // An earlier tween on the view would go on moving it against this flight.
    Tween::Cancel(view);
    // The sine of a whole turn is not quite 0 in floats: the flight ends exactly on its cell.
    const auto fly = [=](float progress) {
        view->GetTransform()->SetLocalPosition(
            progress >= 1 ? target : Lerp(start, target, progress) + bow * std::sin(PI * progress));
    };
    // A distance of 4 takes sqrt(4) * 0.2 = 0.4 and starts after (4 - 1) * 0.1 = 0.3. A distance
    // of 1 or less starts without delay.
    return Tween::Value(view, 0, 1, std::sqrt(distance) * FLIGHT_DURATION_FACTOR, fly)
        .Delay(std::max(distance - 1, 0.0f) * DELAY_PER_CELL)
        .Ease(ease)
        .Clock(GridClock())
        .OnComplete([view] { view->SetSortingOrder(0); });
}

}  // namespace

Routine ReshuffleAction::Play() {
    // With no children nothing moves, so the praise and the sound are left out too.
    return Children().empty() ? RunChildrenAndDispose() : Start(CoRun());
}

Steps ReshuffleAction::CoRun() {
    // Objectives that are still flying finish before the praise appears.
    co_yield Until([&] { return !Board().IsTweeningObjectives(); });
    const Ref<Praiser> praiser = Praiser::Instance();
    co_yield Co::Wait(RunGameUIRoutine(praiser, praiser->CoShow(Praiser::PraiseType::Reshuffle, PRAISE_DURATION)));
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_shuffle");

    co_yield CoGather();
    co_yield CoDeal();
    co_yield Co::WaitOrContinue(RunChildrenAndDispose());
}

Steps ReshuffleAction::CoGather() {
    std::vector<TweenHandle> flights;
    const auto gather = [&](int id) {
        flights.push_back(TweenCurved(Board().GetGridObjectView<TileView>(id), Board().VisibleCenter(), Ease::InSine));
    };
    // Finds the moves without taking them out, because the dealing needs them again for their
    // target cells.
    for (const TileCascadedAction* move : FindChildren<TileCascadedAction>()) gather(move->id);
    for (const TileReplacedAction* replacement : FindChildren<TileReplacedAction>()) gather(replacement->id);
    co_yield Co::Wait(std::move(flights));
}

Steps ReshuffleAction::CoDeal() {
    // Creations run before the moves are read, so that a move of a new tile finds its view. The id
    // is copied first, since running the action may dispose it. Creation places the view on its
    // cell, hence the step back to the centre.
    for (TileCreatedAction* creation : ExtractChildren<TileCreatedAction>()) {
        const int id = *creation->Id();
        creation->Run();
        if (const Ref<TileView> view = Board().GetGridObjectView<TileView>(id)) {
            view->GetTransform()->SetLocalPosition(Board().VisibleCenter());
        }
    }
    RunActions(ExtractChildren<TileReplacedAction>());

    std::vector<TweenHandle> flights;
    for (TileCascadedAction* move : ExtractChildren<TileCascadedAction>()) {
        if (const Ref<TileView> view = Board().GetGridObjectView<TileView>(move->id)) {
            // The view is filed under its new cell before it takes off, not when it lands.
            view->SetPosition(move->position);
            flights.push_back(TweenCurved(view, Board().PointToPosition(move->position), Ease::OutSine));
        }
        move->Dispose();
    }
    co_yield Co::Wait(std::move(flights));
}

}  // namespace quillby::game
