#include "framework/runtime/behaviour.h"

#include <utility>

#include "framework/runtime/update_manager.h"

namespace quillby::korvel {

using enum UpdateManager::UpdatePhase;

void Behaviour::Describe(Fields<Behaviour>& fields) {
    fields.Base<Component>();
}

void Behaviour::RegisterUpdate() {
    if (!std::exchange(m_updateRegistered, true)) UpdateManager::Register(Update, this);
}

void Behaviour::RegisterHighPriorityUpdate() {
    if (!std::exchange(m_updateRegistered, true)) UpdateManager::RegisterHighPriority(Update, this);
}

void Behaviour::UnregisterUpdate() {
    if (std::exchange(m_updateRegistered, false)) UpdateManager::Unregister(Update, this);
}

void Behaviour::RegisterLateUpdate() {
    if (!std::exchange(m_lateUpdateRegistered, true)) UpdateManager::Register(LateUpdate, this);
}

void Behaviour::RegisterHighPriorityLateUpdate() {
    if (!std::exchange(m_lateUpdateRegistered, true)) UpdateManager::RegisterHighPriority(LateUpdate, this);
}

void Behaviour::UnregisterLateUpdate() {
    if (std::exchange(m_lateUpdateRegistered, false)) UpdateManager::Unregister(LateUpdate, this);
}

}  // namespace quillby::korvel
