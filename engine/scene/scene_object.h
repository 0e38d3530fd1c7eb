#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

// The header that most code wants: objects, components, transforms, and making, finding and destroying them.
namespace quillby::engine {

// A named node of a scene with a transform and any number of other components. The engine owns it.
// A template is a tree of these that stands in no scene and never wakes.
class SceneObject final : public SceneElement {
public:
    // An active, empty object at the origin of its parent, or of the active scene.
    template <class TransformClass = Transform>
    static Ref<SceneObject> Create(std::string name, Ref<SceneElement> parent = nullptr) {
        return CreateWith(std::make_unique<TransformClass>(), std::move(name), parent);
    }
    ~SceneObject() override;

    // The first active object of that name, or at that path ("Canvas/Hud"), in any scene.
    static Ref<SceneObject> Find(std::string_view path);
    static Ref<SceneObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);

    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    // From 0 to 31; input can be limited to some layers.
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    bool IsTemplate() const { return m_isTemplate; }

    // The transform first, then the others in the order they were added.
    std::span<const std::unique_ptr<Component>> Components() const { return m_components; }

private:
    friend class Component;
    friend class SceneElement;
    friend class Transform;
    friend class TreeBuilder;
    friend class World;

    SceneObject(std::unique_ptr<Transform> transform, std::string name);
    static Ref<SceneObject> CreateWith(std::unique_ptr<Transform> transform, std::string name,
                                       Ref<SceneElement> parent);

    void Adopt(std::unique_ptr<Component> component);

    // Calls a hook on the components that have woken, whatever the calls add or remove.
    template <class Hook, class... Args>
    void Notify(Hook hook, Args... args) {
        for (size_t i = 0; i < m_components.size(); ++i) {
            Component& component = *m_components[i];
            if (component.m_hasWoken && !component.m_isDying) component.RunHook(hook, args...);
        }
    }

    std::string m_name;
    std::string m_tag;
    int m_layer = 0;
    int m_scene = 0;
    bool m_isActiveSelf = true;
    bool m_isActiveInHierarchy = false;
    bool m_isTemplate = false;
    bool m_isDying = false;
    std::vector<std::unique_ptr<Component>> m_components;
};

namespace detail {
Ref<SceneElement> Clone(Ref<SceneElement> original, Ref<SceneElement> parent, Keep keep, bool staysInactive);
}

// Copies a template or a live object with everything below it, and names the copy "<name>(Clone)". References
// within the original point within the copy. Given a component, it returns that component of the copy.
// The copy wakes inside the call, already under its parent.
template <class T>
Ref<T> Instantiate(Ref<T> original, Ref<SceneElement> parent = nullptr, Keep keep = Keep::Local) {
    return detail::Clone(original.template As<SceneElement>(), parent, keep, false).template As<T>();
}

// The same, but the copy is switched off, so that it can be prepared before it wakes.
template <class T>
Ref<T> InstantiateInactive(Ref<T> original, Ref<SceneElement> parent = nullptr) {
    return detail::Clone(original.template As<SceneElement>(), parent, Keep::Local, true).template As<T>();
}

// Destroys a scene object with all below it, a single component, or an asset made at run time: at the end of the
// frame, or of the frame in which the delay has passed. Null is harmless.
void Destroy(Ref<Object> target, float delaySeconds = 0);
// Refs to the target are false on return. Code that is running on it may still finish.
void DestroyImmediate(Ref<Object> target);
// The element's root object outlives its scene.
void KeepAcrossScenes(Ref<SceneElement> element);

// Searches all scenes in hierarchy order.
template <class T>
Ref<T> FindObjectOfType(Inactive inactive = Inactive::Skip) {
    return detail::FindFirst<T>(detail::SearchScope::Scenes, nullptr, inactive);
}
template <class T>
std::vector<Ref<T>> FindObjectsOfType(Inactive inactive = Inactive::Skip) {
    return detail::FindAll<T>(detail::SearchScope::Scenes, nullptr, inactive);
}

}  // namespace quillby::engine
