#pragma once

#include "engine/scene/scene_object.h"
#include "framework/runtime/engine_names.h"

namespace quillby::korvel {

// The base of every component of the client. It has the engine's hooks (`OnAwake`, `OnStart`, `OnEnabled`,
// `OnDisabled`, `OnDestroyed`), and gets `OnUpdate` and `OnLateUpdate` for as long as it is registered for them,
// enabled or not. Registrations end with the component, so it need not undo them when it is destroyed.
class Behaviour : public Component {
public:
    static void Describe(Fields<Behaviour>& fields);

    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}

protected:
    void RegisterUpdate();
    void RegisterHighPriorityUpdate();
    void UnregisterUpdate();
    void RegisterLateUpdate();
    void RegisterHighPriorityLateUpdate();
    void UnregisterLateUpdate();

private:
    bool m_updateRegistered = false;
    bool m_lateUpdateRegistered = false;
};

}  // namespace quillby::korvel
