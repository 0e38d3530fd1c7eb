/*
 * Moves, scales and turns the visuals root of a board view in answer to the view's events, and
 * flies objects to the HUD or to a consumer. Most event routines call `Reset` first, so that each
 * animation starts from scale 1 without rotation. `CoCollected` takes over disposal: with a HUD
 * flight the progress is credited and the view destroyed after landing, otherwise `Collected` is
 * called at once. Reactions on the board are timed by the grid clock, the tweens of the flights by
 * the UI clock.
 */
#include "game/board_view/visuals/common/tween_visuals.h"

#include "engine/render/camera.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/views/element_view.h"
#include "game/board_view/views/grid_object_view.h"
#include "game/board_view/visuals/common/sprite_visuals.h"
#include "game/level_ui/hud_objective_item.h"

namespace quillby::game {

namespace {

// Also the delay before `Collected` destroys the view, so a shrink has its full time.
constexpr float SHRINK_DURATION = 0.3f;

// InBack swells the root slightly before it drops to 0.
TweenHandle Shrink(Ref<Transform> visualsRoot) {
    return Tween::Scale(visualsRoot, 0, SHRINK_DURATION).Ease(Ease::InBack).Clock(GridClock());
}

// Types without a branch here, `Reveal` among them, take the default curve.
Vec3 PointOnPath(CollectTweenType path, Vec3 start, Vec3 end, float t) {
    if (path == CollectTweenType::Jump) return TweenVisuals::JumpingPositionCurve(start, end, t);
    if (path == CollectTweenType::LinearPath) return TweenVisuals::LinearPathCurve(start, end, t);
    return TweenVisuals::DefaultPositionCurve(start, end, t);
}

}  // namespace

COMPONENT(TweenVisuals);

void TweenVisuals::Describe(Fields<TweenVisuals>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_collectToUI);
    FIELD(m_collectToUITweenSpeed);
    FIELD(m_incrementObjective);
    FIELD(m_playHitAnimation);
    FIELD(m_playMatchedAnimation);
    FIELD(m_playConsumeAnimation);
    FIELD(m_playChargedAnimation);
    FIELD(m_hideOnCollect);
    FIELD(m_collectTweenType);
}

// The cube makes a slow start and a fast arrival: at t = 0.5 only 0.125 of the way is done.
Vec3 TweenVisuals::LinearPathCurve(Vec3 start, Vec3 end, float t) {
    return Lerp(start, end, t * t * t);
}

// It rises, and bows towards the middle of the screen.
Vec3 TweenVisuals::DefaultPositionCurve(Vec3 start, Vec3 end, float t) {
    // The sine is 0 at both ends, so the path still meets `start` and `end`. From start.x = -2 the
    // shift at t = 0.5 is 1 to the right and 0.5 up.
    return LinearPathCurve(start, end, t) + Vec3(-start.x, 1) * (0.5f * std::sin(PI * t));
}

Vec3 TweenVisuals::JumpingPositionCurve(Vec3 start, Vec3 end, float t) {
    return Lerp(start, end, t) + Vec3::UP * (2.5f * std::sin(PI * t));
}

TweenHandle TweenVisuals::PlayHitAnimation(Ref<Transform> visualsRoot) {
    // The root jumps to the angle at once, and the elastic ease swings it back through 0 until it
    // rests.
    visualsRoot->SetLocalAngle(10);
    return Tween::RotateZ(visualsRoot, 0, 1).Ease(Ease::OutElastic).Clock(GridClock());
}

void TweenVisuals::Collected(Ref<ElementView> view, bool hideOnCollect) {
    if (hideOnCollect) {
        view->VisualsRoot()->SetLocalScale(0);
    } else {
        Shrink(view->VisualsRoot());
    }
    // A hidden view waits just as long as a shrinking one before it is destroyed.
    Invoke(view, [view] { view->GridView()->DestroyView(view.As<GridObjectView>()); }, SHRINK_DURATION, GridClock());
}

Steps TweenVisuals::CoTweenToUI(Ref<ElementView> view, Ref<HudObjectiveItem> objectiveItem, float speed,
                                CollectTweenType collectTweenType, bool hideOnCollect) {
    // Taken before the flight, because the view's use may end while this routine is suspended; a
    // view that has since moved on must not be shrunk and destroyed.
    const Use use = view->CurrentUse();
    co_yield CoFlyAndCredit(view->GridView(), view->VisualsRoot(), objectiveItem,
                            view.As<GridObjectView>()->ObjectiveValue(),
                            {.speed = speed, .path = collectTweenType, .bounceLabelOnly = true});
    if (use) Collected(view, hideOnCollect);
}

Steps TweenVisuals::CoTweenToUI(Ref<GridView> gridView, Ref<SceneElement> object, Ref<SceneElement> target, float speed,
                                CollectTweenType collectTweenType, float scale) {
    // Lives until the routine ends, early return included.
    const ObjectiveFlight flight(gridView, object);
    if (collectTweenType == CollectTweenType::Reveal) co_yield CoReveal(object, scale);
    // Checked after the reveal, since either may be gone once its waits are over.
    if (!object || !target) co_return;

    // Read after the reveal and then fixed, so a target that moves is not followed. At speed 1 a
    // distance of 1 takes 0.2 and one of 16 takes 0.4.
    const Vec3 start = object->GetTransform()->Position();
    const Vec3 end = WorldPositionOf(*target).WithZ(start.z);
    // The fourth root, so that long and short flights take much the same time.
    const float duration = 0.2f * std::sqrt(std::sqrt(Distance(start, end))) / speed;
    const auto fly = [=](float t) {
        object->GetTransform()->SetPosition(PointOnPath(collectTweenType, start, end, t));
    };
    co_yield Co::Wait(Tween::Value(object, 0, 1, duration, fly).Clock(UIClock()));
}

// It ends at 1.3 times `endScale`, not at `endScale`, and a flight that follows starts at that
// size.
Steps TweenVisuals::CoReveal(Ref<SceneElement> object, float endScale) {
    co_yield Co::Wait(0.2f);
    co_yield Co::Wait(Tween::Scale(object, 1.75f * endScale, 0.3f).Ease(Ease::InOutSine).Clock(UIClock()));
    co_yield Co::Wait(Tween::Scale(object, 1.3f * endScale, 0.3f).Ease(Ease::OutBack).Clock(UIClock()));
}

Steps TweenVisuals::CoTweenToConsumer(Ref<SceneElement> object, Ref<GridObjectView> consumer, float speed) {
    if (!consumer) co_return;
    const Ref<IConsumerVisuals> mouth = consumer->GetComponentInChildren<IConsumerVisuals>();
    const Vec3 start = object->GetTransform()->Position();
    const Vec3 end = (mouth && mouth->TweenTarget() ? mouth->TweenTarget() : consumer->VisualsRoot())->Position();
    // Depth does not count towards the time. At speed 1 a distance of 3 takes 0.3, and from 5 on
    // the cap of 0.5 holds.
    const float duration = std::min(0.1f * Distance(start.XY(), end.XY()) / speed, 0.5f);

    // Tied to the camera's half height, so that the final size keeps its proportion to the view: a
    // half height of 8 gives 0.6.
    const float endScale = 0.075f * Camera::ViewOf(nullptr).halfHeight;
    // Not waited for; it runs beside the flight for the same duration.
    Tween::Scale(object, endScale, duration).Ease(Ease::OutCubic).Clock(UIClock());
    const auto fly = [=](float t) {
        // The cubic ease delays the top of the arc, 1 unit high, to about t = 0.79.
        const float arc = std::sin(PI * ApplyEase(Ease::InCubic, t));
        object->GetTransform()->SetPosition(Lerp(start, end, ApplyEase(Ease::InOutSine, t)) + Vec3::UP * arc);
    };
    co_yield Co::Wait(Tween::Value(object, 0, 1, duration, fly).Clock(UIClock()));
}

void TweenVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    Visuals::Init(view, visualsRoot, isOverlay);
    m_isCollected = false;
}

void TweenVisuals::Reset() const {
    // Cancelled first, or a running tween would overwrite the pose set below.
    Tween::Cancel(m_visualsRoot);
    m_visualsRoot->SetLocalScale(1);
    m_visualsRoot->SetLocalRotation(Vec3::ZERO);
}

// It swells twice, the second time less.
Steps TweenVisuals::CoMatched(int /*indexInMatch*/) {
    Reset();
    if (!m_playMatchedAnimation) co_return;
    // The cosine runs through two cycles: the scale is 1.375 at t = 0.25, 1.125 at t = 0.75, and
    // exactly 1 at 0, 0.5 and 1.
    const auto pulse = [root = m_visualsRoot](float t) {
        root->SetLocalScale(1 + 0.25f * (1 - t) * (1 - std::cos(4 * PI * t)));
    };
    co_yield Co::Wait(Tween::Value(m_visualsRoot, 0, 1, 0.4f, pulse).Clock(GridClock()));
}

Steps TweenVisuals::CoDamaged(int /*hitPointsLeft*/, MatchGroup /*damageGroup*/) {
    // A late hit must not reach `Reset`, which would cancel the shrink and bring the view back to
    // full size.
    if (m_isCollected) co_return;
    Reset();
    if (m_playHitAnimation) PlayHitAnimation(m_visualsRoot);
}

Steps TweenVisuals::CoConsumedObject(int /*objectiveValue*/) {
    Reset();
    if (m_playConsumeAnimation) PlayHitAnimation(m_visualsRoot);
    co_return;
}

Steps TweenVisuals::CoCollected() {
    m_isCollected = true;
    Reset();
    TakeOverDisposal();
    // Without an item there is nothing to credit, and the view goes straight to `Collected`.
    const Ref<HudObjectiveItem> item = m_incrementObjective ? ObjectiveItem(Credit::WhileOpen) : nullptr;
    if (item && m_collectToUI) {
        // Started as a routine of its own, so this event ends without waiting for the flight.
        RunGameUIRoutine(this, CoTweenToUI(m_view, item, m_collectToUITweenSpeed, m_collectTweenType, m_hideOnCollect));
        co_return;
    }
    if (item) item->AddProgress(ObjectView()->ObjectiveValue(), false);
    Collected(m_view, m_hideOnCollect);
}

Steps TweenVisuals::CoReplaced() {
    Reset();
    co_yield Co::Wait(Shrink(m_visualsRoot));
}

Steps TweenVisuals::CoStoppedSpinning() {
    Reset();
    const float restY = m_visualsRoot->Position().y;
    const float dipY = restY - 0.2f * Board()->CellSize();
    co_yield Co::Wait(Tween::MoveY(m_visualsRoot, dipY, 0.025f).Ease(Ease::OutSine).Clock(GridClock()));
    co_yield Co::Wait(Tween::MoveY(m_visualsRoot, restY, 0.035f).Ease(Ease::InOutSine).Clock(GridClock()));
}

Steps TweenVisuals::CoCharged() {
    const Ref<SpriteVisuals> sprite = m_view->GetVisual<SpriteVisuals>();
    // A repeated event leaves a running pulse alone instead of starting it over.
    if (m_chargedTween.IsRunning() || !m_playChargedAnimation || !sprite) co_return;
    m_chargedObject = sprite->GetTransform();
    m_chargedObject->SetLocalScale(1);
    m_chargedTween = Tween::Scale(m_chargedObject, 1.15f, 0.1f).Ease(Ease::InSine).PingPong().Clock(GridClock());
}

Steps TweenVisuals::CoActivated(BoosterCombinations /*combination*/, bool /*willActivateAgain*/) {
    StopChargedPulse();
    co_return;
}

void TweenVisuals::Dispose(bool immediate) {
    // Stopped while the sprite is still at hand, so that it is not left at a swollen scale.
    StopChargedPulse();
    Visuals::Dispose(immediate);
}

void TweenVisuals::StopChargedPulse() {
    // This also guards `m_chargedObject`, which is unset until the first pulse.
    if (!m_chargedTween.IsRunning()) return;
    m_chargedTween.Cancel();
    m_chargedObject->SetLocalScale(1);
}

}  // namespace quillby::game
