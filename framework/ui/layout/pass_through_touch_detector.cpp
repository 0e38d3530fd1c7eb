/*
 * Turns touches reported by the input manager into a call of a configured method followed by the
 * `OnTouch` signal. It is registered only between enabling and disabling, and the position of a
 * touch plays no part.
 */
#include "framework/ui/layout/pass_through_touch_detector.h"

#include "engine/ui/events/event_system.h"
#include "framework/input/input_manager.h"

namespace quillby::korvel {

COMPONENT(PassThroughTouchDetector);

void PassThroughTouchDetector::Describe(Fields<PassThroughTouchDetector>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_ignoreTouchesOnInteractableChildren);
    FIELD(m_onTouch);
}

void PassThroughTouchDetector::OnEnabled() {
    InputManager::AddTouchHandler({this, &PassThroughTouchDetector::HandleTouch});
}
void PassThroughTouchDetector::OnDisabled() {
    InputManager::RemoveTouchHandler({this, &PassThroughTouchDetector::HandleTouch});
}

void PassThroughTouchDetector::HandleTouch(Vec2) {
    const Ref<SceneObject> selected = EventSystem::Selected();
    // The detector found above the selected object has to be this very one, so a selection
    // elsewhere on the screen holds nothing back.
    const bool isTakenByChild = selected && selected->GetComponentInParent<PassThroughTouchDetector>() == this;
    if (m_ignoreTouchesOnInteractableChildren && isTakenByChild) return;
    if (!m_onTouch.IsEmpty()) m_onTouch.Invoke(*this);
    OnTouch();
}

}  // namespace quillby::korvel
