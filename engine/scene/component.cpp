/*
 * Turns changes of a component's flag, waking and place in the hierarchy into hook calls.
 * UpdateRunning compares what should run with what does, so it may be called after any change and
 * does nothing unless the answer differs.
 */
#include "engine/scene/component.h"

#include "base/log.h"
#include "engine/application.h"
#include "engine/scene/world.h"

namespace quillby::engine {

void Component::Describe(Fields<Component>& fields) {
    FIELD(m_enabled);
}

void Component::SetEnabled(bool enabled) {
    m_enabled = enabled;
    UpdateRunning();
}

void Component::Wake() {
    if (m_hasWoken || m_isDying || !IsActiveInHierarchy()) return;
    m_hasWoken = true;
    RunHook(&Component::OnAwake);
}

void Component::UpdateRunning() {
    const bool shouldRun = m_enabled && m_hasWoken && !m_isDying && IsActiveInHierarchy();
    if (shouldRun == m_isRunning) return;
    // Stored before the hook runs, so that a hook calling SetEnabled is compared with the new
    // state.
    m_isRunning = shouldRun;
    if (shouldRun) ++m_enableCount;
    if (shouldRun && !m_hasStarted) Service<World>().QueueStart(*this);
    RunHook(shouldRun ? &Component::OnEnabled : &Component::OnDisabled);
}

void Component::LogFailure(const std::exception& exception) const {
    Log::Error("Exception in {} of {}: {}", ClassNameOf(typeid(*this)), HierarchyPath(), exception.what());
}

void NotifyFieldsChanged(Component& component) {
    component.OnFieldsChanged();
    component.UpdateRunning();
}

}  // namespace quillby::engine
