/*
 * Checks a control's state before it acts on input, then makes the template's call and raises the
 * control's own signal. A press marks the control down and selects it; the click comes as a
 * separate event and passes through CanAct again, so a control held or switched off in between
 * does nothing.
 */
#include "engine/ui/controls/button.h"

#include "engine/ui/canvas.h"
#include "engine/ui/events/event_system.h"

namespace quillby::engine {

void Selectable::Describe(Fields<Selectable>& fields) {
    fields.Base<Component>();
    FIELD(m_interactable);
    FIELD(m_pressedTint);
    FIELD(m_disabledTint);
}

bool Selectable::IsInteractable() const {
    // A group that is not enabled does not block; only an enabled one that is not interactable
    // does. With no groups above, the control's own flag decides.
    const auto allows = [](const Ref<CanvasGroup>& group) { return !group->IsEnabled() || group->IsInteractable(); };
    return m_interactable && std::ranges::all_of(GetComponentsInParent<CanvasGroup>(Inactive::Include), allows);
}

bool Selectable::IsSelected() const {
    return EventSystem::Selected() == GetSceneObject();
}

void Selectable::Select() {
    EventSystem::SetSelected(this);
}

void Selectable::OnPointerDown(PointerEvent&) {
    if (!CanAct()) return;
    m_isDown = true;
    Select();
}

void Selectable::OnDisabled() {
    m_isDown = false;
    if (IsSelected()) EventSystem::SetSelected(nullptr);
}

void Selectable::Influence(RenderState& state, RenderQueue&) {
    if (!m_interactable || m_isHeld) {
        state.tint = state.tint * m_disabledTint;
    } else if (IsPressed()) {
        state.tint = state.tint * m_pressedTint;
    }
}

void Selectable::Call(MethodCall call, std::string value) {
    if (call.IsEmpty() || IsDestroyed()) return;
    // The call is a copy, so the template's own stays as it was. A Toggle turned on fills an empty
    // argument with "true", while an argument of "3" stays "3".
    if (call.argument.empty()) call.argument = std::move(value);
    call.Invoke(*this);
}

COMPONENT(Button);

void Button::Describe(Fields<Button>& fields) {
    fields.Base<Selectable>();
    FIELD(m_onClick);
}

void Button::InvokeClick() {
    Call(m_onClick, {});
    Clicked();
}

void Button::OnPointerClick(PointerEvent&) {
    if (CanAct()) InvokeClick();
}

void Button::OnSubmit() {
    if (CanAct()) InvokeClick();
}

COMPONENT(Toggle);

void Toggle::Describe(Fields<Toggle>& fields) {
    fields.Base<Selectable>();
    FIELD(m_isOn);
    FIELD(m_checkmark);
    FIELD(m_onChange);
}

void Toggle::SetOn(bool isOn) {
    // A listener that sets the same state again ends here instead of going round for ever.
    if (isOn == m_isOn) return;
    SetOnWithoutNotify(isOn);
    Call(m_onChange, isOn ? "true" : "false");
    ValueChanged(isOn);
}

void Toggle::SetOnWithoutNotify(bool isOn) {
    m_isOn = isOn;
    if (m_checkmark) m_checkmark->SetActive(isOn);
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (CanAct()) SetOn(!m_isOn);
}

}  // namespace quillby::engine
