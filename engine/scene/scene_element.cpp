/*
 * Implements the component searches and what a scene element does through its object: naming,
 * activation, lookup among children, messages and attachment. Search walks the scope and hands
 * each match to a callback, which ends the walk by returning true; First and All differ in that
 * answer. Changes of activity and newly attached components are reported to the World service.
 */
#include "engine/scene/scene_element.h"

#include "engine/application.h"
#include "engine/scene/world.h"

namespace quillby::engine {
namespace {

// Each of these stops, and returns true, as soon as `found` does.
template <class Found>
bool SearchObject(const SceneObject& object, detail::ObjectTest matches, Found& found) {
    for (const auto& component : object.Components()) {
        if (matches(component.get()) && found(component.get())) return true;
    }
    return false;
}

template <class Found>
bool SearchTrees(std::span<Transform* const> trees, const detail::ComponentSearch& search, Found& found) {
    for (const Transform* tree : trees) {
        // Skipping an inactive object skips its whole subtree, so checking IsActiveSelf at each
        // level is enough.
        if (search.inactive == Inactive::Skip && !tree->IsActiveSelf()) continue;
        if (SearchObject(*tree->GetSceneObject(), search.matches, found)) return true;
        if (SearchTrees(tree->ChildSpan(), search, found)) return true;
    }
    return false;
}

template <class Found>
void Search(const detail::ComponentSearch& search, Found found) {
    using enum detail::SearchScope;
    if (search.scope == Scenes) {
        SearchTrees(Service<World>().Roots(), search, found);
        return;
    }
    // The starting object is searched even when it is inactive; Inactive::Skip applies to what
    // lies beyond it.
    if (SearchObject(*search.start, search.matches, found)) return;
    if (search.scope == Children) SearchTrees(search.start->GetTransform()->ChildSpan(), search, found);
    if (search.scope != Parents) return;
    for (Ref<Transform> node = search.start->GetTransform()->Parent(); node; node = node->Parent()) {
        // Unlike the walk down, this passes over the inactive object alone and goes on to its
        // parents.
        if (search.inactive == Inactive::Skip && !node->IsActiveSelf()) continue;
        if (SearchObject(*node->GetSceneObject(), search.matches, found)) return;
    }
}

}  // namespace

Object* detail::ComponentSearch::First() const {
    Object* first = nullptr;
    Search(*this, [&](Object* component) {
        first = component;
        return true;
    });
    return first;
}

std::vector<Object*> detail::ComponentSearch::All() const {
    std::vector<Object*> all;
    Search(*this, [&](Object* component) {
        all.push_back(component);
        return false;
    });
    return all;
}

const std::string& SceneElement::Name() const {
    return m_sceneObject->m_name;
}

void SceneElement::SetName(std::string name) {
    m_sceneObject->m_name = std::move(name);
}

std::string SceneElement::HierarchyPath() const {
    if (!m_sceneObject) return "(destroyed)";
    const Ref<Transform> parent = m_ownTransform->Parent();
    return parent ? parent->HierarchyPath() + "/" + Name() : Name();
}

void SceneElement::SetActive(bool active) {
    SceneObject& object = *m_sceneObject;
    // Setting the value it already has does not reach the World.
    if (std::exchange(object.m_isActiveSelf, active) != active) Service<World>().UpdateActivity(object);
}

bool SceneElement::IsActiveSelf() const {
    return m_sceneObject && m_sceneObject->m_isActiveSelf;
}

bool SceneElement::IsActiveInHierarchy() const {
    return m_sceneObject && m_sceneObject->m_isActiveInHierarchy;
}

Ref<SceneObject> SceneElement::FindChild(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const Transform* child : m_ownTransform->ChildSpan()) {
        if (child->Name() != path.substr(0, slash)) continue;
        if (slash == path.npos) return child->GetSceneObject();
        // Siblings may share a name, so a failed branch does not end the search: for "Panel/Title"
        // with two Panels, the second is tried when the first has no Title.
        if (Ref<SceneObject> found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Ref<SceneObject> SceneElement::FindDescendant(std::string_view name) const {
    std::vector<const Transform*> queue = {&*m_ownTransform};
    // Breadth first, so the shallowest match wins; the element itself is not tested. Indexing is
    // needed because push_back may move the queue.
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const Transform* child : queue[i]->ChildSpan()) {
            if (child->Name() == name) return child->GetSceneObject();
            queue.push_back(child);
        }
    }
    return nullptr;
}

bool SceneElement::SendMessage(std::string_view method, std::string_view argument) {
    const SceneObject& object = *m_sceneObject;
    bool wasReceived = false;
    // The index and the size, read again each round, allow for a called method that adds
    // components. The loop does not stop at the first receiver, so others with the method are
    // called too.
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        wasReceived |= CallMethod(*object.m_components[i], method, argument);
    }
    return wasReceived;
}

void SceneElement::Attach(std::unique_ptr<Component> component) {
    if (detail::IsA<Transform>(component.get())) {
        throw std::logic_error("An object's transform is chosen when it is created");
    }
    // Taken before the move below empties the pointer. Wake follows Adopt, so it runs once the
    // component has been handed to its object.
    Component& added = *component;
    m_sceneObject->Adopt(std::move(component));
    Service<World>().NoteHierarchyChange();
    added.Wake();
    added.UpdateRunning();
}

}  // namespace quillby::engine
