/*
 * Drives a button's look from a two-state machine, separately from its clicks. Pointer events pass
 * through a shared manager that holds at most one pressed button; an accepted press or release
 * then sends an event to the machine, whose states call Animate. The fake pointer methods use the
 * same path without touching the manager or the base button. Size and position at rest are read on
 * each enable, and the motions return to them.
 */
#include "game/widgets/basic_button.h"

#include "engine/animation/animation.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout.h"
#include "game/audio/audio_wrapper.h"

namespace quillby::game {

COMPONENT(BasicButton);

void BasicButton::Describe(Fields<BasicButton>& fields) {
    fields.Base<Button>();
    FIELD(m_buttonSound);
    FIELD(m_pressedScaleCoeffient);
    FIELD(m_hitBox);
    FIELD(m_resetOriginalPosition);
}

void BasicButton::OnEnabled() {
    Button::OnEnabled();
    // These are the rest values for Animate, so the button must be at its rest size whenever it is
    // enabled; OnDisabled sees to that for a bounce cut short.
    m_originalPosition = GetTransform()->LocalPosition();
    m_originalScale = GetTransform()->LocalScale();
}

void BasicButton::OnStart() {
    // The hit box and the animator must be in place before the machine starts, because entering
    // the first state calls Animate, which uses both.
    if (!m_hitBox) CreateHitBox();
    m_animator = GetComponent<Animator>();

    // Each state plays its look as it is entered, so the button also springs to its own size as it starts.
    m_fsm = std::make_unique<FSM>();
    FSM::State& normal = m_fsm->CreateState("stateNormal", [this](auto&) { Animate(false); })
                             .AddTransition("statePressed", Events::BUTTON_PRESSED);
    m_fsm->CreateState("statePressed", [this](auto&) { Animate(true); })
        .AddTransition("stateNormal", Events::BUTTON_RELEASED);
    m_fsm->Start(normal, this);
}

void BasicButton::OnDisabled() {
    Button::OnDisabled();
    // Without this the manager would go on holding a disabled button, and other buttons would
    // ignore presses.
    if (IsHeld()) BasicButtonMultiTouchManager::Instance()->pressedButton = nullptr;
    OnFakePointerUp();

    // It takes its size afresh when it comes back, so it must not be left in the middle of a bounce.
    if (m_buttonScaleTween.IsRunning()) {
        m_buttonScaleTween.Cancel();
        GetTransform()->SetLocalScale(m_originalScale);
    }
}

bool BasicButton::IsHeld() const {
    const auto manager = BasicButtonMultiTouchManager::ExistingInstance();
    return manager && manager->pressedButton == this;
}

void BasicButton::CreateHitBox() {
    const Ref<SceneObject> hitBox = SceneObject::Create<RectTransform>("HitBox", this);
    hitBox->SetLayer(GetSceneObject()->Layer());
    // Keeps a layout group on the button from placing the hit box as one of its items.
    hitBox->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    hitBox->AddComponent<HitArea>();
    m_hitBox = RectTransform::Of(hitBox);
    m_hitBox->SetPivot(RectTransform::Of(this)->Pivot());
    m_hitBox->FillParent();
    // As first sibling it lies behind the button's other children.
    m_hitBox->SetAsFirstSibling();
}

void BasicButton::Send(Events event) {
    // Before OnStart there is no machine, and the event is dropped.
    if (m_fsm) m_fsm->ProcessEvent(event);
}

void BasicButton::Animate(bool isPressed) {
    if (m_animator) {
        m_animator->SetBool("pressed", isPressed);
        return;
    }

    // The hit box is a child, so it gets the inverse scale: at 0.9 it grows to about 1.11, and 0.9
    // * 1.11 leaves the touch area at its full size.
    const float scale = isPressed ? m_pressedScaleCoeffient : 1;
    const float seconds = isPressed ? BUTTON_PRESS_TIME : BUTTON_RELEASE_TIME;
    const Ease ease = isPressed ? Ease::OutCubic : Ease::OutElastic;
    const Clock* clock = GameTimeManager::DefaultClock();

    // What is already where it goes is left alone, so that a clip may move a button at rest.
    const Vec3 hitBoxScale = Vec3::ONE / scale, buttonScale = m_originalScale * scale;
    // The old tween goes first, so a quick press during the release bounce does not leave two
    // tweens pulling at one scale.
    m_hitboxScaleTween.Cancel();
    if (m_hitBox->LocalScale() != hitBoxScale) {
        m_hitboxScaleTween = Tween::Scale(m_hitBox, hitBoxScale, seconds).Ease(ease).Clock(clock);
    }
    m_buttonScaleTween.Cancel();
    if (GetTransform()->LocalScale() != buttonScale) {
        m_buttonScaleTween = Tween::Scale(this, buttonScale, seconds).Ease(ease).Clock(clock);
    }
    if (m_resetOriginalPosition) {
        m_buttonMoveTween.Cancel();
        if (GetTransform()->LocalPosition() != m_originalPosition) {
            m_buttonMoveTween = Tween::MoveLocal(this, m_originalPosition, seconds).Clock(clock);
        }
    }
}

void BasicButton::OnFakePointerDown() {
    if (!IsInteractable()) return;
    Send(Events::BUTTON_PRESSED);
    m_isPressed = true;
}

void BasicButton::OnFakePointerUp() {
    Send(Events::BUTTON_RELEASED);
    m_isPressed = false;
}

void BasicButton::OnPointerDown(PointerEvent& pointer) {
    const auto manager = BasicButtonMultiTouchManager::Instance();
    // The first finger wins: while a button is held, a further press changes nothing here, not
    // even in the base button.
    if (manager->pressedButton) return;
    Button::OnPointerDown(pointer);
    if (!IsInteractable()) return;

    OnFakePointerDown();
    manager->pressedButton = this;
    onTouched();
}

void BasicButton::OnPointerUp(PointerEvent& pointer) {
    // Only the button the manager holds reacts, so the release of an ignored press has no effect.
    if (!IsHeld()) return;
    BasicButtonMultiTouchManager::Instance()->pressedButton = nullptr;
    Button::OnPointerUp(pointer);
    OnFakePointerUp();
    m_releaseFrame = FrameTime::FrameCount();
}

void BasicButton::OnPointerEnter(PointerEvent& pointer) {
    Button::OnPointerEnter(pointer);
    // A finger that slid off and came back shows the pressed look again; m_isPressed outlasts the
    // exit for this.
    if (m_isPressed) Send(Events::BUTTON_PRESSED);
}

void BasicButton::OnPointerExit(PointerEvent& pointer) {
    Button::OnPointerExit(pointer);
    // Changes only the look. The button stays held in the manager until the release.
    Send(Events::BUTTON_RELEASED);
}

void BasicButton::OnPointerClick(PointerEvent& pointer) {
    // Relies on the release being handled before the click in the same frame. A press that was
    // refused never set this frame number, so its click is dropped as well.
    if (m_releaseFrame != FrameTime::FrameCount()) return;
    if (IsInteractable()) {
        AudioWrapper::Instance()->PostEventArgs("ButtonAudioEvent", ButtonAudioEventArgs(this, m_buttonSound));
    }
    Button::OnPointerClick(pointer);
}

COMPONENT(BasicButtonMultiTouchManager);

void BasicButtonMultiTouchManager::OnApplicationPause(bool isPaused) {
    // The release may never arrive after a pause, and a button still held would block presses on
    // the others.
    if (isPaused) pressedButton = nullptr;
}

}  // namespace quillby::game
