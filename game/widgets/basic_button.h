#pragma once

#include "engine/animation/tween.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/runtime/fsm.h"
#include "game/audio/audio_event_args.h"
#include "game/prelude.h"

namespace quillby::game {

// The game's button. It shrinks while it is held and springs back, keeps its touch area steady meanwhile, clicks
// audibly, and ignores a finger while another button is held. An `Animator` beside it takes over the motion through
// its flag "pressed".
class BasicButton : public Button {
public:
    using ButtonSound = game::ButtonSound;

    static constexpr float BUTTON_PRESS_TIME = 0.1f;
    static constexpr float BUTTON_RELEASE_TIME = 0.6f;

    static void Describe(Fields<BasicButton>& fields);

    bool Initialized() const { return m_fsm != nullptr; }
    void SetButtonSound(ButtonSound sound) { m_buttonSound = sound; }

    // These only look like a press: they never click.
    void OnFakePointerDown();
    void OnFakePointerUp();

    void OnPointerDown(PointerEvent& pointer) override;
    void OnPointerUp(PointerEvent& pointer) override;
    void OnPointerEnter(PointerEvent& pointer) override;
    void OnPointerExit(PointerEvent& pointer) override;
    void OnPointerClick(PointerEvent& pointer) override;

    // A real press has started.
    Signal<> onTouched;

protected:
    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;

private:
    bool IsHeld() const;
    void CreateHitBox();
    void Send(Events event);
    void Animate(bool isPressed);

    ButtonSound m_buttonSound = ButtonSound::DefaultClick;
    float m_pressedScaleCoeffient = 0.9f;
    Ref<RectTransform> m_hitBox;
    bool m_resetOriginalPosition = false;

    Vec3 m_originalPosition;
    Vec3 m_originalScale = Vec3::ONE;
    std::unique_ptr<FSM> m_fsm;
    bool m_isPressed = false;
    int m_releaseFrame = -1;  // A click counts only in the frame of its release.
    Ref<Animator> m_animator;
    TweenHandle m_buttonScaleTween;
    TweenHandle m_hitboxScaleTween;
    TweenHandle m_buttonMoveTween;
};

// Remembers the one button that is being held.
class BasicButtonMultiTouchManager : public SingletonBehaviour<BasicButtonMultiTouchManager> {
public:
    Ref<BasicButton> pressedButton;

protected:
    void OnApplicationPause(bool isPaused) override;
};

}  // namespace quillby::game
