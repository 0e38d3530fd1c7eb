/*
 * Runs the board's entrance and exit, its goal and frame highlights, the end of the level and the
 * finger that shows moves. The transitions start one routine per view at once and wait for them
 * all, with a delay by position that turns them into a wave. Goal and frame effects animate values
 * of shared materials rather than single cells. The finger either hints at a suggestion or plays
 * back a recorded command, in which case it also decides when the move is made.
 */
#include "game/board_view/grid_view.h"

#include "engine/platform/screen.h"
#include "framework/ui/visual/shared_material_cache.h"
#include "game/audio/music_director_events.h"
#include "game/board_view/board_time.h"
#include "game/board_view/effects/board_fx.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/element_view.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/grid_input.h"
#include "game/services/game_events.h"
#include "game/tutorial/tutorial_finger.h"
#include "shared/rules/commands.h"
#include "shared/rules/finders/suggestion.h"

namespace quillby::game {

namespace {

constexpr float TRANSITION_DURATION = 0.3f;
constexpr float TRANSITION_CELLS_PER_SECOND = 50;
constexpr float HINT_FINGER_Z = -5;

// Pulses the material for as long as the routine runs: up to 0.3 and back in a second, over and
// over. It has no end of its own, so SetGridMaterial must stop it.
Steps CoAnimateGridMaterial(Ref<GridView> host, Ref<Material> material) {
    constexpr float HALF_PERIOD = 0.5f;
    constexpr float LIGHTNESS = 0.3f;
    const auto setLightness = [material](float value) { material->SetFloat("_Lightness", value); };
    setLightness(0);
    while (true) {
        co_yield Co::Wait(
            Tween::Value(host, 0, LIGHTNESS, HALF_PERIOD, setLightness).Ease(Ease::InOutSine).PingPong(2));
    }
}

// The finger goes a little further than the cell that it drags to.
void Swipe(TutorialFinger& finger, Vec3 from, Vec3 to, Callback<float> onSwap = {}) {
    // Dragging from x = 0 to x = 1 ends at 1.3.
    finger.Swap(to + 0.3f * (to - from), (to - from).XY().Normalized(), 0, std::move(onSwap));
}

Ref<GridInput> BoardInput() {
    return GameScene::Instance()->GridInput();
}

}  // namespace

// The wave starts at the top left cell of the window. On a board 9 high, cell (3,6) is 3 columns
// and 2 rows from (0,8), so it waits 5 / 50 = 0.1 seconds.
float GridView::TransitionDelay(Point position) const {
    return static_cast<float>(Point::ManhattanDistance(position, {0, m_gridHeight - 1})) / TRANSITION_CELLS_PER_SECOND;
}

Steps GridView::CoTransitionIn(Ref<SceneElement> object, Point position) {
    // Set at once and not by the tween, or the view would show at full size until its delay is
    // over.
    object->GetTransform()->SetLocalScale(0);
    co_yield Co::Wait(
        Tween::Scale(object, 1, TRANSITION_DURATION).Delay(TransitionDelay(position)).Ease(Ease::OutBack));
}

Steps GridView::CoTransitionOut(Ref<SceneElement> object, Point position) {
    co_yield Co::Wait(Tween::Scale(object, 0, TRANSITION_DURATION).Delay(TransitionDelay(position)).Ease(Ease::InBack));
}

Steps GridView::CoTransitionIn() {
    std::vector<Routine> routines;
    for (const Ref<ElementView>& view : AllViews())
        routines.push_back(RunRoutine(this, CoTransitionIn(view, view->Position())));
    // Fired after the routines have started but before the list is moved into the wait, as it is
    // not to be used after that.
    EventManager::Fire<GameEvents::Ingame::TransitionIn>(this, routines);
    co_yield CoWaitAll(std::move(routines));
}

Steps GridView::CoTransitionOut() {
    std::vector<Routine> routines;
    for (const Ref<ElementView>& view : AllViews())
        routines.push_back(RunRoutine(this, CoTransitionOut(view, view->Position())));
    EventManager::Fire<GameEvents::Ingame::TransitionOut>(this, routines);
    co_yield CoWaitAll(std::move(routines));
}

// Puts the materials in their resting state, with the sweep turned but switched off. As they are
// shared and keep their values, this also clears up after a highlight that was cut short.
void GridView::ResetGoalHighlights() const {
    const Matrix turn = Matrix::Compose(Vec3::ZERO, {0, 0, m_goalHighlightConfig.rotation}, Vec3::ONE);
    for (const auto& [objective, material] : m_goalHighlightConfig.materials) {
        if (!material) continue;
        material->SetMatrix("_Transform", turn);
        // The screen's diagonal in screen widths, so that a turned sweep can still cross the whole
        // screen. At 900 by 1200 it is 1500 / 900, about 1.67.
        material->SetFloat("_SweepProgressScale", Screen::Size().Length() / Screen::Size().x);
        material->SetFloat("_Sweep", 0);
        material->SetFloat("_SweepEnabled", 0);
    }
}

// Sweeps over all goal materials together. The effect is switched on only for the time of the
// sweep, and the coroutine returns at once if no materials are configured.
Steps GridView::CoHighlightGoals() {
    if (m_goalHighlightConfig.materials.empty()) co_return;
    const auto setAll = [this](std::string_view name, float value) {
        for (const auto& highlight : m_goalHighlightConfig.materials) highlight.material->SetFloat(name, value);
    };
    setAll("_SweepEnabled", 1);
    const auto sweep = [setAll](float progress) { setAll("_Sweep", progress); };
    co_yield Co::Wait(Tween::Value(this, 0, 1, m_goalHighlightConfig.duration, sweep).Clock(GridClock()));
    setAll("_SweepEnabled", 0);
}

// Null takes the material off the frames and ends the pulsing.
void GridView::SetGridMaterial(Ref<Material> material) {
    // All cells get the one material from the cache, so a single routine makes the whole frame
    // pulse in step.
    if (material) material = SharedMaterialCache::Instance()->Get(material);
    for (const auto& [index, cell] : m_cells) cell->SetFrameMaterial(material);
    // The old pulse stops before a new one begins, as two routines might otherwise write to the
    // same material.
    m_gridMaterialCo.Stop();
    if (material) m_gridMaterialCo = RunGameUIRoutine(this, CoAnimateGridMaterial(this, material));
}

void GridView::LevelCompleted() {
    // While recorded inputs are running, the end of the level is passed over without effect, sound
    // or music.
    if (m_gameStateManager && m_gameStateManager->IsRunningInputs()) return;
    if (m_levelCompletedBackgroundFx) {
        m_levelCompletedFx = Instantiate(m_levelCompletedBackgroundFx);
        // The centre of the visible rows, so on a sliding board the effect appears in the window
        // and not in the middle of the first rows.
        m_levelCompletedFx->GetTransform()->Translate(GetTransform()->TransformPoint(VisibleCenter()));
    }
    PostSound("sfx/ui/ui_levelcompleted");
    MusicDirectorEvents::AnnounceGameEvent(MusicDirectorEvents::GameEventType::LEVEL_COMPLETED);
}

Ref<TutorialFinger> GridView::CreateFinger(Vec3 position, bool isMirrored) {
    const Ref<TutorialFinger> finger = Instantiate(m_tutorialFinger, GridParent());
    finger->GetTransform()->SetLocalPosition(position);
    finger->GetTransform()->SetLocalScale({isMirrored ? -1 : 1, 1, 1});
    finger->SetClock(UIClock());
    return finger;
}

// Shows a hint without making the move. The finger is not removed here, so the caller has to keep
// the result and destroy it.
Ref<TutorialFinger> GridView::ShowTutorialFinger(const rules::Suggestion& suggestion) {
    const Vec3 from = PointToPosition(suggestion.source).WithZ(HINT_FINGER_Z);
    const Vec3 to = PointToPosition(suggestion.target).WithZ(HINT_FINGER_Z);
    // Power-ups other than the glove are aimed at one cell, so the finger taps there and the
    // source does not matter. The glove is shown like a plain move: a swipe, or a double tap if
    // source and target are the same cell.
    const bool tapsTarget = suggestion.powerUp != PowerUpType::None && suggestion.powerUp != PowerUpType::Glove;
    // Mirrored when the swipe goes left. From column 4 to column 2 the finger is flipped; from 2
    // to 4 it is not.
    const Ref<TutorialFinger> finger = CreateFinger(tapsTarget ? to : from, from.x > to.x);
    if (tapsTarget) {
        finger->Tap(0);
    } else if (suggestion.source == suggestion.target) {
        finger->DoubleTap(0);
    } else {
        Swipe(*finger, from, to);
    }
    return finger;
}

// Plays a recorded command with the finger and calls onMoveMade when the move is due. Commands
// other than taps and moves have nothing to show, so the callback runs immediately and null is
// returned.
Ref<TutorialFinger> GridView::ShowPlaybackFinger(const rules::CommandInput& input, Callback<> onMoveMade) {
    const auto* tap = dynamic_cast<const rules::TriggerTileCommand*>(&input);
    const auto* move = dynamic_cast<const rules::MoveCommand*>(&input);
    if (!tap && !move) {
        onMoveMade();
        return nullptr;
    }

    const Point start = tap ? Point{tap->x, tap->y} : Point{move->fromX, move->fromY};
    const Point end = tap ? start : Point{move->toX, move->toY};
    // A move to the left mirrors the finger. Taps and vertical moves have no side of their own, so
    // the finger is mirrored for them everywhere but in column 0.
    const Ref<TutorialFinger> finger =
        CreateFinger(PointToPosition(start), start.x > end.x || (start.x == end.x && start.x > 0));
    // The copies of makeMove share one callback, and the first to run takes it out. The move is
    // therefore not made twice when both the gesture and the end of the animation ask for it.
    const auto makeMove = [pending = std::make_shared<Callback<>>(std::move(onMoveMade))] {
        std::exchange(*pending, {})();
    };
    // Ensures that the move is made even if the tap or the release did not get to it, so a
    // playback that waits for it can go on. The finger then removes itself.
    finger->OnFinish([finger, makeMove] {
        makeMove();
        if (finger) Destroy(finger->GetSceneObject());
    });

    if (tap) {
        finger->Tap(0, makeMove);
        return finger;
    }
    // Called with the length of the swipe. The swap is shown after 0.3 seconds and the move made
    // at 70 percent of the swipe, so a swipe of one second previews at 0.3 and lets go at 0.7.
    Swipe(*finger, PointToPosition(start), PointToPosition(end), [finger, start, end, makeMove](float duration) {
        const auto release = [makeMove] {
            // The preview is cleared before the move is made, so that it does not remain over the
            // tiles as they start to change.
            BoardInput()->ClearBoosterHighlight();
            makeMove();
        };
        Invoke(finger, [start, end] { BoardInput()->VisualizeSwap(start, end); }, 0.3f, UIClock());
        Invoke(finger, release, 0.7f * duration, UIClock());
    });
    return finger;
}

}  // namespace quillby::game
