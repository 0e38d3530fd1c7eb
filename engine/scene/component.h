#pragma once

#include "engine/scene/reflection.h"
#include "engine/scene/scene_element.h"

namespace quillby::engine {

// One aspect of a scene object. Its authored fields are those it lists in Describe, and COMPONENT(Class) in its
// .cpp lets templates name it. What a hook throws is logged. The components of a template never get any hook.
class Component : public SceneElement {
public:
    static void Describe(Fields<Component>& fields);

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // True from OnEnabled until OnDisabled.
    bool IsActiveAndEnabled() const { return m_isRunning; }
    // How often it has been enabled, which tells one spell of use from the next.
    int EnableCount() const { return m_enableCount; }
    bool HasWoken() const { return m_hasWoken; }

    // Whether a template gives its object a rectangle even where it names no size or anchor.
    virtual bool NeedsRectTransform() const { return false; }
    // The content builder calls it on each component of each template, to learn what would go wrong at run time.
    virtual void CheckContent(ContentCheck& /*check*/) {}

protected:
    // Once, when the object is first active. All the components that become active together wake before any of them
    // is enabled. Children wake before their parent, so it can use them; enabling and starting go parents first.
    virtual void OnAwake() {}
    virtual void OnEnabled() {}
    // Once, after the first OnEnabled and after the code that caused it has finished, before the next drawing.
    virtual void OnStart() {}
    virtual void OnDisabled() {}
    // Only for a component that woke. Everything that is destroyed along with it can still be reached.
    virtual void OnDestroyed() {}

    // These reach every component that has woken, enabled or not.
    virtual void OnChildrenChanged() {}
    // The object, or one of its parents, was given another parent.
    virtual void OnParentChanged() {}
    virtual void OnRectResized() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*isPaused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}

    // A template, a clone or a clip wrote fields directly. This one does reach the components of templates.
    virtual void OnFieldsChanged() {}

private:
    friend class SceneElement;
    friend class SceneObject;
    friend class Transform;
    friend class World;
    friend void NotifyFieldsChanged(Component& component);

    void Wake();
    void UpdateRunning();
    void LogFailure(const std::exception& exception) const;

    template <class Hook, class... Args>
    void RunHook(Hook hook, Args... args) {
        try {
            (this->*hook)(args...);
        } catch (const std::exception& exception) {
            LogFailure(exception);
        }
    }

    int m_enableCount = 0;
    bool m_enabled = true;
    bool m_hasWoken = false;
    bool m_hasStarted = false;
    bool m_isRunning = false;
    bool m_isDying = false;
    bool m_hasEnded = false;
};

void NotifyFieldsChanged(Component& component);

}  // namespace quillby::engine
