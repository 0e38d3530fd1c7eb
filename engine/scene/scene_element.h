#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace quillby::engine {

class Component;
class SceneObject;
class Transform;

// Whether a search also looks at objects that are switched off.
enum class Inactive { Skip, Include };

namespace detail {

enum class SearchScope { Siblings, Children, Parents, Scenes };

// A search for the components of one class or interface, in hierarchy order, so that the templates stay thin.
struct ComponentSearch {
    SearchScope scope;
    const SceneObject* start;
    Inactive inactive;
    ObjectTest matches;

    Object* First() const;
    std::vector<Object*> All() const;
};

template <class T>
Ref<T> FindFirst(SearchScope scope, const SceneObject* start, Inactive inactive) {
    return dynamic_cast<T*>(ComponentSearch{scope, start, inactive, IsA<T>}.First());
}

template <class T>
std::vector<Ref<T>> FindAll(SearchScope scope, const SceneObject* start, Inactive inactive) {
    std::vector<Ref<T>> found;
    for (Object* component : ComponentSearch{scope, start, inactive, IsA<T>}.All()) {
        found.push_back(dynamic_cast<T*>(component));
    }
    return found;
}

}  // namespace detail

// A scene object or one of its components. Either stands for the scene object, so these calls mean the same on both,
// and a function that wants a parent, a host or a target takes a Ref<SceneElement>.
class SceneElement : public Object {
public:
    SceneElement() = default;
    SceneElement(const SceneElement&) = delete;
    SceneElement& operator=(const SceneElement&) = delete;

    Ref<SceneObject> GetSceneObject() const { return m_sceneObject; }
    Ref<Transform> GetTransform() const { return m_ownTransform; }

    const std::string& Name() const;
    void SetName(std::string name);
    // "Canvas/Hud/Moves", for messages.
    std::string HierarchyPath() const;

    void SetActive(bool active);
    bool IsActiveSelf() const;
    // It and all its parents are active. Never true in a template.
    bool IsActiveInHierarchy() const;

    // A child by name, or a descendant by a path such as "Panel/Title"; active or not.
    Ref<SceneObject> FindChild(std::string_view path) const;
    // The nearest descendant of that name at any depth; active or not.
    Ref<SceneObject> FindDescendant(std::string_view name) const;

    // The component wakes inside this call if the object is active, and otherwise when it first is.
    template <class T>
    Ref<T> AddComponent() {
        // Handed over as a component, so that each class compiles no owning pointer of its own.
        T* component = new T();
        Ref<T> added = component;
        Attach(std::unique_ptr<Component>(component));
        return added;
    }
    template <class T>
    Ref<T> GetOrAddComponent() {
        Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    // T is a component's class, a base class or an interface. Searches of children and parents begin with the
    // object itself, which is looked at even when it is inactive.
    template <class T>
    Ref<T> GetComponent() const {
        return detail::FindFirst<T>(detail::SearchScope::Siblings, &*m_sceneObject, Inactive::Include);
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        return detail::FindAll<T>(detail::SearchScope::Siblings, &*m_sceneObject, Inactive::Include);
    }
    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return detail::FindFirst<T>(detail::SearchScope::Children, &*m_sceneObject, inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return detail::FindAll<T>(detail::SearchScope::Children, &*m_sceneObject, inactive);
    }
    template <class T>
    Ref<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return detail::FindFirst<T>(detail::SearchScope::Parents, &*m_sceneObject, inactive);
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
        return detail::FindAll<T>(detail::SearchScope::Parents, &*m_sceneObject, inactive);
    }

    // Calls a METHOD on every component of the object that has it, and tells whether any did.
    bool SendMessage(std::string_view method, std::string_view argument = {});

private:
    friend class SceneObject;

    void Attach(std::unique_ptr<Component> component);

    Ref<SceneObject> m_sceneObject;
    Ref<Transform> m_ownTransform;
};

}  // namespace quillby::engine
