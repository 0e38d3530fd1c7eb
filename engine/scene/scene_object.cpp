/*
 * Creates live scene objects, finds active ones, and hands cloning, destruction and persistence on
 * to the World service. Creation goes from LiveParent through the constructor to Link, and only
 * then does the World update the object's activity. The static searches share one walk over the
 * World's roots, and the root of a template is not among those. Templates are guarded here: they
 * are given no live children, and Destroy and DestroyImmediate refuse them.
 */
#include "engine/scene/scene_object.h"

#include "base/log.h"
#include "engine/application.h"
#include "engine/scene/world.h"

namespace quillby::engine {
namespace {

// The test returns the object to record, or null for none. That may be a different object from the
// one tested: Find tests the head of a path and returns its end.
template <class Test>
void CollectActive(std::span<Transform* const> trees, const Test& test, std::vector<Ref<SceneObject>>& found) {
    for (const Transform* tree : trees) {
        // An inactive object hides everything below it, so whatever reaches the test has only
        // active parents.
        if (!tree->IsActiveSelf()) continue;
        if (const Ref<SceneObject> object = test(*tree->GetSceneObject())) found.push_back(object);
        CollectActive(tree->ChildSpan(), test, found);
    }
}

template <class Test>
std::vector<Ref<SceneObject>> FindActive(const Test& test) {
    std::vector<Ref<SceneObject>> found;
    CollectActive(Service<World>().Roots(), test, found);
    return found;
}

Transform* LiveParent(Ref<SceneElement> parent) {
    if (parent && parent->GetSceneObject()->IsTemplate()) {
        throw std::logic_error("The template " + parent->HierarchyPath() + " cannot be given children");
    }
    return parent ? parent->GetTransform().Get() : nullptr;
}

// False for null and for anything that is no scene element, such as an asset, so those remain
// destroyable.
bool IsPartOfTemplate(Ref<Object> target) {
    const Ref<SceneElement> element = target.As<SceneElement>();
    if (!element || !element->GetSceneObject()->IsTemplate()) return false;
    Log::Error("The template {} cannot be destroyed", element->HierarchyPath());
    return true;
}

}  // namespace

SceneObject::SceneObject(std::unique_ptr<Transform> transform, std::string name)
    : m_name(std::move(name)), m_scene(Service<World>().ActiveScene()) {
    // Both must be set before Adopt, which copies them into the component. The transform thereby
    // gets itself as its own transform, and it becomes the first component.
    m_sceneObject = this;
    m_ownTransform = transform.get();
    Adopt(std::move(transform));
}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::CreateWith(std::unique_ptr<Transform> transform, std::string name,
                                         Ref<SceneElement> parent) {
    // Checked first, so that a refused parent throws before any object exists.
    Transform* parentTransform = LiveParent(parent);
    const Ref<SceneObject> object = new SceneObject(std::move(transform), std::move(name));
    object->GetTransform()->Link(parentTransform);
    Service<World>().UpdateActivity(*object);
    if (parentTransform) parentTransform->NotifyChildrenChanged();
    return object;
}

void SceneObject::Adopt(std::unique_ptr<Component> component) {
    component->m_sceneObject = m_sceneObject;
    component->m_ownTransform = m_ownTransform;
    m_components.push_back(std::move(component));
}

Ref<SceneObject> SceneObject::Find(std::string_view path) {
    const size_t slash = path.find('/');
    // For "Canvas/Hud" the head is "Canvas", which may stand at any depth, and "Hud" is then
    // looked up below it. A Canvas without an active Hud yields null and the walk goes on to the
    // next. The end needs its own activity check because FindChild also returns inactive objects.
    const auto found = FindActive([&](const SceneObject& object) -> Ref<SceneObject> {
        if (object.Name() != path.substr(0, slash)) return nullptr;
        const auto end = slash == path.npos ? object.GetSceneObject() : object.FindChild(path.substr(slash + 1));
        return end && end->IsActiveInHierarchy() ? end : nullptr;
    });
    return found.empty() ? nullptr : found.front();
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    const auto found = FindAllWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

std::vector<Ref<SceneObject>> SceneObject::FindAllWithTag(std::string_view tag) {
    return FindActive(
        [&](const SceneObject& object) { return object.Tag() == tag ? object.GetSceneObject() : nullptr; });
}

Ref<SceneElement> detail::Clone(Ref<SceneElement> original, Ref<SceneElement> parent, Keep keep, bool staysInactive) {
    if (!original) throw StaleRefError("The object to instantiate is missing");
    return Service<World>().Clone(*original, LiveParent(parent), keep, staysInactive);
}

void Destroy(Ref<Object> target, float delaySeconds) {
    if (target && !IsPartOfTemplate(target)) Service<World>().DestroyLater(target, delaySeconds);
}

void DestroyImmediate(Ref<Object> target) {
    if (target && !IsPartOfTemplate(target)) Service<World>().DestroyNow(target);
}

void KeepAcrossScenes(Ref<SceneElement> element) {
    Service<World>().MakePersistent(*element->GetTransform()->Root()->GetSceneObject());
}

}  // namespace quillby::engine
