/*
 * Lets code find out whether an interface element can be pressed now, and press it. OnAwake
 * collects the button, collider and event trigger beside the component; IsClickable tests them,
 * and Click delivers the press by the first that exists, in the order trigger, button, collider.
 * EventTrigger turns a click into a template's method call and a signal.
 */
#include "game/common/tobbin_automation_button.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"

namespace quillby::game {

COMPONENT(EventTrigger);
COMPONENT(TobbinAutomationButton);

void EventTrigger::Describe(Fields<EventTrigger>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_onClick);
}

void EventTrigger::OnPointerClick(PointerEvent&) {
    if (!IsActiveAndEnabled()) return;
    // The template's method runs before the signal's listeners hear of the click.
    if (!m_onClick.IsEmpty()) m_onClick.Invoke(*this);
    Clicked();
}

void TobbinAutomationButton::Describe(Fields<TobbinAutomationButton>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_element);
}

void TobbinAutomationButton::OnAwake() {
    Behaviour::OnAwake();
    m_button = GetComponent<Button>();
    m_collider2D = GetComponent<BoxCollider>();
    m_eventTrigger = GetComponent<EventTrigger>();
    // Any one of the three is enough.
    if (!m_button && !m_collider2D && !m_eventTrigger) {
        Log::Error("Missing button or collider from TobbinAutomationButton: {}", GetSceneObject()->Name());
    }
}

bool TobbinAutomationButton::IsClickable() const {
    if (IsDestroyed() || !GetSceneObject() || !GetSceneObject()->IsActiveInHierarchy()) return false;
    // Returns before the raycast, so whatever covers the element does not matter. A trigger that
    // is off falls through to the checks below.
    if (m_eventTrigger && m_eventTrigger->IsActiveAndEnabled()) return true;
    if (m_button && (!m_button->IsActiveAndEnabled() || !m_button->IsInteractable())) return false;
    if (m_collider2D && !m_collider2D->IsActiveAndEnabled()) return false;

    // Through the camera that draws it, as a finger on its middle would be.
    const std::vector<RaycastHit> hits = EventSystem::RaycastAll(EventSystem::ScreenPositionOf(GetSceneObject()));
    if (hits.empty() || !hits.front().object) return false;
    const Ref<SceneObject> top = hits.front().object;
    // The hit may be a child, such as a button's label, so the search goes upwards. It includes
    // inactive buttons, and the nearest one decides: another button on top means no.
    if (const Ref<Button> button = top->GetComponentInParent<Button>(Inactive::Include)) return button == m_button;
    // Without a button, the nearest automation component above the hit has to be this one, so a
    // handler belonging to another element does not count.
    if (top->GetComponentInParent<IPointerHandler>(Inactive::Include)) {
        return top->GetComponentInParent<TobbinAutomationButton>(Inactive::Include).Get() == this;
    }
    return false;
}

bool TobbinAutomationButton::Click() {
    // Checked at the moment of the press, so an earlier answer from IsClickable need not still
    // hold.
    if (!IsClickable()) return false;
    if (m_eventTrigger) return EventSystem::Click(GetSceneObject());
    if (m_button) return EventSystem::Submit(GetSceneObject());
    if (m_collider2D) {
        // No real pointer is involved, so the event is filled in by hand: press and current
        // position agree, as in a tap without a drag.
        PointerEvent event;
        event.position = event.pressPosition = EventSystem::ScreenPositionOf(GetSceneObject());
        event.pressed = event.current.object = event.press.object = GetSceneObject();
        event.current.worldPosition = event.press.worldPosition = GetTransform()->Position();
        event.isEligibleForClick = true;
        // Each handler on this object gets the click, but none on its parents.
        for (const Ref<IPointerHandler>& handler : GetComponents<IPointerHandler>()) {
            if (handler) handler->OnPointerClick(event);
        }
        return true;
    }
    return false;
}

}  // namespace quillby::game
