/*
 * Shows the remaining moves and animates the moves that fly to the board. Ingame events drive the
 * number, its colour, the animation for few moves and the sorting of the canvas. A flight runs
 * apart from these: `TweenMoveToGrid` starts a routine that spawns a trail, moves it to the
 * target, spawns a hit effect and leaves the clean-up to a second routine.
 */
#include "game/level_ui/moves_bar.h"

#include <numbers>

#include "engine/animation/animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/audio/audio_wrapper.h"
#include "game/level/game_scene.h"
#include "game/services/game_events.h"
#include "game/widgets/hit_effects.h"

namespace quillby::game {

namespace {

constexpr float FLIGHT_SECONDS = 0.5f;
constexpr float FLIGHT_SAG = 5;

// Takes the effect from the pool. It gets its parent first and its world position last, so that
// the change of parent can't shift it.
Ref<SceneObject> SpawnOnBoard(Ref<SceneObject> source, Vec3 position) {
    const Ref<SceneObject> effect = SceneObjectPool::New(source);
    effect->GetTransform()->SetParent(GameScene::Instance()->BoardParent());
    effect->GetTransform()->SetPosition(position);
    return effect;
}

// Keeps the trail until the hit effect has switched itself off or is gone. A hit that stays active
// would keep its trail out of the pool.
Steps CoDisposeAfterHit(Ref<SceneObject> trail, Ref<SceneObject> hit) {
    co_yield Co::WaitUntil([hit] { return !hit || !hit->IsActiveSelf(); });
    // The trail may have been destroyed during the wait, so it is checked again.
    if (trail) SceneObjectPool::Dispose(trail);
}

}  // namespace

COMPONENT(MovesBar);

void MovesBar::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(movesAmountText);
    FIELD(tweenTarget);
    FIELD(movesToBoostersTrailFxTemplate);
    FIELD(movesToBoostersHitFxTemplate);
    FIELD(animator);
}

void MovesBar::Animations::Describe(Fields<Animations>& fields) {
    FIELD(idle);
    FIELD(movesLow);
}

void MovesBar::Describe(Fields<MovesBar>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_objectLinks);
    FIELD(m_animations);
    FIELD(m_zeroMovesColor);
    FIELD(m_sortingLayerName);
}

void MovesBar::OnAwake() {
    using namespace GameEvents::Ingame;
    // Has to be read before the first `ShowMoves`, which may overwrite it with the colour for zero
    // moves.
    m_normalColor = m_objectLinks.movesAmountText->GetColor();
    m_canvas = GetComponent<Canvas>();
    // The canvas is optional; without one the bar simply has no sorting of its own.
    if (m_canvas) {
        m_canvas->SetOverrideSorting(true);
        m_canvas->SetSortingLayer(m_sortingLayerName);
    }

    EventManager::Register<GamelogicInitialized>(this, &MovesBar::OnGamelogicInitialized);
    EventManager::Register<MovesUpdated>(this, &MovesBar::ShowMoves);
    EventManager::Register<PowerUpHighlighted>(this, &MovesBar::OnPowerUpHighlighted);
    EventManager::Register<MovesLow>(this, &MovesBar::OnMovesLow);
}

void MovesBar::OnGamelogicInitialized() {
    // Puts the bar into a known state for a new level; the real number comes with the next
    // `MovesUpdated`.
    ShowMoves(0);
    OnMovesLow(false);
}

void MovesBar::ShowMoves(int moves) {
    m_objectLinks.movesAmountText->SetText(std::to_string(moves));
    m_objectLinks.movesAmountText->SetColor(moves < 1 ? m_zeroMovesColor : m_normalColor);
}

void MovesBar::OnMovesLow(bool active) {
    m_objectLinks.animator->Play(active ? m_animations.movesLow : m_animations.idle);
}

void MovesBar::OnPowerUpHighlighted(bool highlightVisible) {
    // While a power-up is highlighted the bar gives up its own sorting and is drawn in the order
    // of its parent canvas.
    if (m_canvas) m_canvas->SetOverrideSorting(!highlightVisible);
}

Routine MovesBar::TweenMoveToGrid(Vec3 position) {
    return RunGameUIRoutine(this, CoTweenMoveToGrid(position));
}

Steps MovesBar::CoTweenMoveToGrid(Vec3 target) {
    const Vec3 start = WorldPositionOf(*TweenTarget());
    const Ref<SceneObject> trail = SpawnOnBoard(m_objectLinks.movesToBoostersTrailFxTemplate, start);
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_levelcompleted_turntobooster");

    const auto place = [trail, start, target](float progress) {
        // Half a sine wave bends the path downwards: nothing at progress 0 and 1, and the full 5
        // units below the straight line at progress 0.5. Start and target are therefore met
        // exactly.
        const Vec3 sag{0, -FLIGHT_SAG * std::sin(std::numbers::pi_v<float> * progress), 0};
        trail->GetTransform()->SetPosition(start + (target - start) * progress + sag);
    };
    // The easing starts slowly and speeds up towards the board. The flight uses the game UI clock.
    co_yield Co::Wait(
        Tween::Value(trail, 0, 1, FLIGHT_SECONDS, place).Ease(Ease::InSine).Clock(GameTimeManager::GameUIClock()));

    const Ref<SceneObject> hit = SpawnOnBoard(m_objectLinks.movesToBoostersHitFxTemplate, target);
    // Runs as a routine of its own, so that the flight ends on landing and its caller need not
    // wait for the hit effect to fade.
    RunGameUIRoutine(this, CoDisposeAfterHit(trail, hit));
}

}  // namespace quillby::game
