/*
 * Repeats a tap or a swap in a routine that has no end of its own, so whoever starts one has to
 * stop it. Starting a gesture first makes sure of a canvas, which may change what m_transform
 * moves, and then stores the callback. Events in the clips steer the loops through AnimationTap
 * and AnimationStartSwap. The clock is handed over as a routine starts, so SetClock belongs before
 * that.
 */
#include "game/tutorial/tutorial_finger.h"

#include "engine/animation/animation.h"
#include "engine/ui/canvas.h"

namespace quillby::game {

COMPONENT(TutorialFinger);

void TutorialFinger::Describe(Fields<TutorialFinger>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_animator);
    FIELD(m_swapAnimation);
    FIELD(m_tapAnimation);
    FIELD(m_doubleTapAnimation);
    FIELD(m_swapDuration);
    FIELD(m_worldScale);
    FIELD(m_swapIndicator);
    METHOD(AnimationTap);
    METHOD(AnimationStartSwap);
}

void TutorialFinger::OnAwake() {
    m_transform = RectTransform::Of(this);
}

void TutorialFinger::OnDestroyed() {
    Destroy(m_createdCanvas);
}

void TutorialFinger::SetClock(Clock* clock) {
    m_clock = clock;
    m_animator->SetClock(clock);
}

void TutorialFinger::EnsureCanvas() {
    // Inactive canvases count too. A canvas made by an earlier gesture is also found here, so only
    // one is made.
    if (GetComponentInParent<Canvas>(Inactive::Include)) return;
    const Ref<Transform> own = GetTransform();

    m_createdCanvas = SceneObject::Create<RectTransform>("Canvas", own->Parent());
    m_createdCanvas->SetActive(false);
    const Ref<Canvas> canvas = m_createdCanvas->AddComponent<Canvas>();
    canvas->SetWorld(true);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayer(SortingLayerId::Tutorial);

    // From here on gestures move the canvas and the finger rides inside it. The canvas shares the
    // finger's former parent and position, so end points given in that parent's space still hold.
    m_transform = RectTransform::Of(m_createdCanvas);
    m_transform->SetLocalScale(m_worldScale);
    m_transform->SetLocalPosition(own->LocalPosition());
    m_createdCanvas->SetActive(true);
    own->SetParent(m_createdCanvas);
    // The canvas carries the world scale, and a scale left on the finger would multiply it.
    own->SetLocalScale(1);
}

Routine TutorialFinger::Tap(float delay, Callback<> onTap) {
    return StartTapping(m_tapAnimation, delay, std::move(onTap));
}

Routine TutorialFinger::DoubleTap(float delay, Callback<> onTap) {
    return StartTapping(m_doubleTapAnimation, delay, std::move(onTap));
}

Routine TutorialFinger::StartTapping(const std::string& clip, float delay, Callback<> onTap) {
    EnsureCanvas();
    m_onTap = std::move(onTap);
    return RunRoutine(this, CoTap(clip, delay), m_clock);
}

// The clip's name is taken by value because the routine outlives the call that started it.
Steps TutorialFinger::CoTap(std::string clip, float delay) {
    while (true) {
        m_animator->Play(clip);
        co_yield Co::Wait(m_animator);
        m_onFinish();
        co_yield Co::Wait(delay);
    }
}

Routine TutorialFinger::Swap(Vec3 endPosition, Vec2 direction, float delay, Callback<float> onSwap) {
    EnsureCanvas();
    m_onSwap = std::move(onSwap);
    // The indicator points down when unturned: a swap down, (0, -1), gives -90 + 90 = 0, and one
    // to the right, (1, 0), gives 90.
    m_swapIndicator->SetLocalAngle(std::atan2(direction.y, direction.x) * RAD_TO_DEG + 90);
    return RunRoutine(this, CoSwap(m_transform->AnchoredPosition(), endPosition.XY(), delay), m_clock);
}

Steps TutorialFinger::CoSwap(Vec2 from, Vec2 to, float delay) {
    while (true) {
        m_transform->SetAnchoredPosition(from);
        // Set before the clip plays, so that an event early in the clip is not overwritten.
        m_isWaitingSwapStart = true;
        m_animator->Play(m_swapAnimation);
        // The clip's end also releases the wait, so a clip without the event still leads to the
        // drag.
        co_yield Co::WaitUntil([this] { return !m_isWaitingSwapStart || !m_animator->IsPlaying(); });

        m_onSwap(m_swapDuration);
        co_yield Co::Wait(Tween::MoveAnchored(m_transform, to, m_swapDuration).Ease(Ease::InOutCubic).Clock(m_clock));
        co_yield Co::Wait(m_animator);
        // Between rounds it rests on the piece that it moves, not on the one that the drag ends on.
        m_transform->SetAnchoredPosition(from);
        m_onFinish();
        co_yield Co::Wait(delay);
    }
}

}  // namespace quillby::game
