/*
 * Keeps the button hidden until there is an event to show, which can come in two ways: Init, once
 * login initialisation is done and the player has joined, or Show, which runs CoShow. Both go
 * through SetEvent, which fills the multiplier, starts the per-frame update and activates the
 * object. OnUpdate then refreshes the timer until the event is gone or ended, and hands over to
 * Hide.
 */
#include "game/events/double_token/double_token_event_button.h"

#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/events/double_token/double_token_event_popup.h"
#include "game/widgets/double_token_icon.h"
#include "shared/meta/events/double_token_event.h"

namespace quillby::game {

COMPONENT(DoubleTokenEventButton);

void DoubleTokenEventButton::Describe(Fields<DoubleTokenEventButton>& fields) {
    fields.Base<UIView>();
    METHOD(Clicked);
}

void DoubleTokenEventButton::OnAwake() {
    UIView::OnAwake();
    if (LocalizationScreenshots::IsRunning()) return;
    SetActive(false);
    PlayerLoginSystem::Instance()->DependencyManager().WaitInitialization({this, &DoubleTokenEventButton::Init});
}

void DoubleTokenEventButton::Init() {
    const auto event = DoubleTokenIcon::PlayersEvent();
    if (event && event->IsJoined()) SetEvent();
}

void DoubleTokenEventButton::SetEvent() {
    const auto event = DoubleTokenIcon::PlayersEvent();
    if (!event) return;
    SetTagContent("tokenMultiplier", static_cast<int64_t>(event->TokenMultiplier()));
    RegisterUpdate();
    SetActive(true);
}

void DoubleTokenEventButton::OnUpdate() {
    const auto event = DoubleTokenIcon::PlayersEvent();
    if (!event || event->IsEnded()) {
        // Unregistering first makes this branch run once; otherwise every frame would start
        // another CoHide.
        UnregisterUpdate();
        Hide();
        return;
    }
    SetTagContent(EVENT_TIMER, TimeSpan::FromSeconds(event->GetSecondsLeft()));
}

Routine DoubleTokenEventButton::Show() {
    if (!DoubleTokenIcon::PlayersEvent()) return {};
    m_animCo = RunRoutine(this, CoShow());
    return m_animCo;
}

// Until the player has been shown what double tokens are, the button introduces them.
Steps DoubleTokenEventButton::CoShow() {
    // Comes before the checks, so a joined player still gets the button, just without the pop-in
    // and the popup.
    SetEvent();
    const auto event = DoubleTokenIcon::PlayersEvent();
    if (!event || event->IsJoined()) co_return;
    if (Player::Instance()->Data().localData.shownDoubleTokenTutorialEvent == event->Id()) co_return;
    // The scale is read before it is zeroed, because the tween needs it as its target: a button at
    // 1.2 goes to 0 and springs back to 1.2.
    const Vec3 scale = GetTransform()->LocalScale();
    GetTransform()->SetLocalScale(Vec3::ZERO);
    co_yield Co::Wait(Tween::Scale(this, scale, 0.8f).Ease(Ease::OutElastic));
    co_yield Co::Wait(PopupHost::Show<DoubleTokenEventPopup>());
}

void DoubleTokenEventButton::Hide() {
    // Stops a pop-in still under way, so that two tweens don't pull the scale in opposite
    // directions, and empties the handle.
    if (m_animCo) std::exchange(m_animCo, {}).Stop();
    RunRoutine(this, CoHide());
}

Steps DoubleTokenEventButton::CoHide() {
    co_yield Co::Wait(Tween::Scale(this, 0, 0.3f).Ease(Ease::InBack));
    SetActive(false);
}

void DoubleTokenEventButton::Clicked() {
    if (DoubleTokenIcon::PlayersEvent()) PopupHost::Show<DoubleTokenEventPopup>();
}

}  // namespace quillby::game
