#include "framework/ui/popup.h"

#include "engine/animation/animation.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"
#include "framework/runtime/routine_extensions.h"

namespace quillby::korvel {
namespace {

Steps CoWaitUntilDestroyed(Ref<Popup> popup) {
    co_yield Co::Wait(popup);
}

}  // namespace

COMPONENT(Popup);
COMPONENT(InfoPopup);

Yield Co::Wait(Ref<Popup> popup) {
    if (!popup) return Yield::Continue();
    return WaitUntil([popup] { return !popup; });
}

void Popup::Describe(Fields<Popup>& fields) {
    fields.Base<UIView>();
    FIELD(m_blocking);
    FIELD(m_isTooltip);
    FIELD(m_customTag);
    METHOD(Close);
}

bool Popup::IsReadingOn() {
    return EventSystem::SecondsSinceStrayTap() < READING_SECONDS;
}

Yield Popup::WaitUntilReadingPaused() {
    return Co::WaitUntil([] { return !IsReadingOn(); });
}

void Popup::GuardOpening() {
    m_isGuarded = true;
    RunRoutine(this, CoLiftOpeningGuard(IsReadingOn()));
}

// A player who was tapping at something else shortly before it came up, as one reading a story on, goes on at that
// rhythm for a while: each such tap, on the popup too, puts the buttons off until a reading time has passed without
// one.
Steps Popup::CoLiftOpeningGuard(bool wasTapping) {
    co_yield Co::Wait(OPENING_GUARD_SECONDS);
    // A tap on it before it could be read tells the same. Its buttons then show that they are held back.
    wasTapping |= EventSystem::SecondsSinceStrayTap() < OPENING_GUARD_SECONDS;
    if (wasTapping) SetButtonsHeld(true);
    m_isGuarded = false;
    if (m_state == State::Idle) SetButtonsEnabled(true);
    if (!wasTapping) co_return;
    co_yield WaitUntilReadingPaused();
    SetButtonsHeld(false);
}

void Popup::Init(Ref<PopupHost> host, ContentTable content) {
    m_host = host;
    SetContent(content);
    // Its content may have been reason enough to close.
    if (IsDisappearing()) return;
    SetButtonsEnabled(false);
    RunRoutine(host, CoAppear());
}

Steps Popup::CoAppear() {
    OnAppeared();
    co_return;
}

void Popup::OnAppeared() {
    if (IsDestroyed() || IsDisappearing()) return;
    m_state = State::Idle;
    if (!m_isGuarded) SetButtonsEnabled(true);
}

void Popup::Close() {
    if (IsDestroyed() || IsDisappearing()) return;
    OnDisappearing();
    if (IsActiveInHierarchy()) {
        RunRoutine(this, CoDisappear());
    } else {
        OnDisappeared();
    }
}

void Popup::OnDisappearing() {
    m_state = State::Disappearing;
    SetButtonsEnabled(false);
}

Steps Popup::CoDisappear() {
    if (const Ref<Animation> animation = GetComponent<Animation>(); animation && animation->HasClip("disappear")) {
        animation->Play("disappear");
        co_yield Co::WaitUntil([&] { return !animation->IsActiveAndEnabled() || !animation->IsPlaying("disappear"); });
    }
    OnDisappeared();
}

void Popup::OnDisappeared() {
    if (std::exchange(m_hasDisappeared, true)) return;
    Destroy(GetSceneObject());
    if (m_host) m_host->PopupClosed(this);
    // By position and by copy: an action may add more.
    for (size_t index = 0; index < onClose.size(); ++index) {
        const Callback<> action = onClose[index];
        action();
    }
}

Routine Popup::WaitUntilClosed() {
    return RunRoutine(this, CoWaitUntilDestroyed(this));
}

void Popup::SetButtonsHeld(bool held) {
    for (const Ref<Button>& button : GetComponentsInChildren<Button>(Inactive::Include)) button->SetHeld(held);
}

// A button that takes no clicks anyway keeps its greyed look: held back as well, it would be drawn as if it took them.
void Popup::SetButtonsEnabled(bool enabled) {
    for (const Ref<Button>& button : GetComponentsInChildren<Button>()) {
        if (!enabled && !button->IsInteractable()) continue;
        button->SetEnabled(enabled);
    }
}

}  // namespace quillby::korvel
