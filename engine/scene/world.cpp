/*
 * Switches trees of objects on and off, copies them, and ends their lives, running component hooks
 * at each step. Activity changes settle the flags of whole trees first and then walk the
 * components, so hooks see finished state. Destruction runs in two stages: the ending hooks run
 * while the tree is still linked, then the tree is unlinked and its parts are handed to Bury.
 * Hooks may re-enter these methods, so the walks work on lists made beforehand and the dying flags
 * keep an end from being handled twice.
 */
#include "engine/scene/world.h"

#include <algorithm>

#include "base/log.h"
#include "engine/application.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/tree_builder.h"

namespace quillby::engine {
namespace {

bool Always(const SceneObject&) {
    return true;
}

bool IfActiveSelf(const SceneObject& object) {
    return object.IsActiveSelf();
}

}  // namespace

// Marks just the root's own scene number, which is what DestroyEverything looks at; the children
// keep theirs.
void World::MakePersistent(SceneObject& root) {
    root.m_scene = PERSISTENT_SCENE;
}

Ref<SceneElement> World::Clone(SceneElement& original, Transform* parent, Keep keep, bool staysInactive) {
    const SceneObject& source = *original.GetSceneObject();
    SceneObject& copy = TreeBuilder::Copy(source, parent);
    // Name, own flag and pose are set before UpdateActivity, since that may run the first hooks of
    // the copy, and they should find it complete.
    copy.m_name += "(Clone)";
    if (staysInactive) copy.m_isActiveSelf = false;
    if (keep == Keep::World) copy.GetTransform()->SetWorldPose(source.GetTransform()->WorldPose());

    Ref<SceneElement> result = &copy;
    for (size_t i = 0; i < std::min(source.m_components.size(), copy.m_components.size()); ++i) {
        // Original and copy hold their components in the same order, so the index carries over:
        // cloning by the component at index 2 returns the copy's component at index 2. If the
        // original is the object itself, nothing matches and the copied object is returned.
        if (source.m_components[i].get() == &original) result = copy.m_components[i].get();
    }
    UpdateActivity(copy);
    if (parent) parent->NotifyChildrenChanged();
    return result;
}

void World::UpdateActivity(SceneObject& object) {
    Transform* tree = object.GetTransform().Get();
    if (tree) UpdateActivity({&tree, 1});
}

void World::UpdateActivity(std::span<Transform* const> trees) {
    bool hasChanged = false;
    for (const Transform* tree : trees) {
        SceneObject& object = *tree->GetSceneObject();
        const bool isParentActive = !tree->m_parent || tree->m_parent->IsActiveInHierarchy();
        // An object switched on under an inactive parent gives true && false, so it stays
        // inactive; if it was so before, the tree is skipped. Templates never become active.
        const bool active = object.m_isActiveSelf && isParentActive && !object.m_isTemplate;
        if (active == object.m_isActiveInHierarchy) continue;
        SetTreeActive(object, active);
        hasChanged = true;
    }
    if (!hasChanged) return;
    NoteHierarchyChange();
    // Every component is woken before the first one is set running, so a hook that runs on
    // enabling can rely on the others in these trees.
    CallOnTrees(trees, Order::ChildrenFirst, IfActiveSelf, [](Component& component) { component.Wake(); });
    CallOnTrees(trees, Order::ParentsFirst, Always, [](Component& component) { component.UpdateRunning(); });
}

void World::SetTreeActive(SceneObject& object, bool active) {
    object.m_isActiveInHierarchy = active;
    for (const Transform* child : object.GetTransform()->m_children) {
        SceneObject& childObject = *child->GetSceneObject();
        // A child whose own flag is off is already inactive in the hierarchy, and so is all below
        // it, so neither switching on nor off needs to go there.
        if (childObject.m_isActiveSelf) SetTreeActive(childObject, active);
    }
}

void World::Collect(const Transform& node, Order order, bool (*descend)(const SceneObject&)) {
    const auto collectOwn = [&] {
        for (const auto& component : node.GetSceneObject()->m_components) m_walk.push_back(component.get());
    };
    if (order == Order::ParentsFirst) collectOwn();
    for (const Transform* child : node.m_children) {
        // The test is asked of children alone; the components of the node that the walk starts
        // from are listed whatever its flags.
        if (descend(*child->GetSceneObject())) Collect(*child, order, descend);
    }
    if (order == Order::ChildrenFirst) collectOwn();
}

// The components are listed first, since the calls may rearrange or destroy anything.
void World::CallOnTrees(std::span<Transform* const> trees, Order order, bool (*descend)(const SceneObject&),
                        void (*call)(Component&)) {
    // A nested call appends behind this one's entries and cuts back to its own start. With 5
    // entries listed here, it uses index 5 onwards and leaves 5. Entries are read by index because
    // growth may move the storage.
    const size_t first = m_walk.size();
    for (const Transform* tree : trees) {
        if (!tree->IsDestroyed()) Collect(*tree, order, descend);
    }
    for (size_t i = first, end = m_walk.size(); i < end; ++i) {
        if (!m_walk[i]->IsDestroyed()) call(*m_walk[i]);
    }
    m_walk.resize(first);
}

void World::StartComponents() {
    // The size is read anew each round, so components queued by an OnStart are started in the same
    // pass. One that is not running leaves the queue unmarked, and can start if it is queued
    // again.
    for (size_t i = 0; i < m_starting.size(); ++i) {
        Component* component = m_starting[i].Get();
        if (!component || !component->m_isRunning || std::exchange(component->m_hasStarted, true)) continue;
        component->RunHook(&Component::OnStart);
    }
    m_starting.clear();
}

void World::DestroyLater(Ref<Object> target, float delaySeconds) {
    if (target) m_doomed.push_back({target, FrameTime::Now() + delaySeconds});
}

void World::DestroyDue() {
    const double now = FrameTime::Now();
    // Hooks may add entries and move the storage, hence the index and DestroyNow taking its target
    // by value. Added entries that are already due are reached by this loop too, before the
    // erasure below drops them.
    for (size_t i = 0; i < m_doomed.size(); ++i) {
        if (m_doomed[i].time <= now) DestroyNow(m_doomed[i].target);
    }
    std::erase_if(m_doomed, [&](const Doomed& doomed) { return doomed.time <= now || !doomed.target; });
}

void World::DestroyNow(Ref<Object> target) {
    if (!target) return;
    if (const auto object = target.As<SceneObject>()) {
        DestroyTrees({object->GetTransform()});
    } else if (const auto transform = target.As<Transform>()) {
        Log::Error("The transform of {} can only be destroyed with its object", transform->HierarchyPath());
    } else if (const auto component = target.As<Component>()) {
        DestroyComponent(*component);
    } else if (const auto asset = target.As<Asset>()) {
        Service<AssetStore>().Destroy(*asset);
    }
}

// OnDisabled may destroy the object at once, and so come back here: OnDestroyed then runs before it is too late.
void World::EndComponent(Component& component) {
    component.m_isDying = true;
    component.UpdateRunning();
    // A component that never woke gets no OnDestroyed. The mark is set before the hook runs, so a
    // nested or second call does not repeat it.
    if (component.m_hasWoken && !std::exchange(component.m_hasEnded, true)) component.RunHook(&Component::OnDestroyed);
}

void World::DestroyComponent(Component& component) {
    if (component.m_isDying) return;
    EndComponent(component);
    // The hooks may have destroyed the whole object, and its list with it. The position is looked
    // up only afterwards, as they may also have changed the list.
    if (component.IsDestroyed()) return;
    auto& siblings = component.GetSceneObject()->m_components;
    const auto found = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    detail::Bury(std::move(*found));
    siblings.erase(found);
    NoteHierarchyChange();
}

void World::DestroyTrees(std::vector<Ref<Transform>> trees) {
    std::vector<Transform*> dying;
    for (const Ref<Transform>& tree : trees) {
        // A tree listed twice, or already being destroyed further up the call stack, is taken
        // once.
        if (tree && !std::exchange(tree->GetSceneObject()->m_isDying, true)) dying.push_back(tree.Get());
    }
    CallOnTrees(dying, Order::ParentsFirst, Always, EndComponent);
    // Again, for whatever the hooks have added to the trees.
    CallOnTrees(dying, Order::ParentsFirst, Always, EndComponent);
    for (Transform* tree : dying) {
        if (tree->IsDestroyed()) continue;
        // Read before unlinking, and told only once the subtree is gone, so that its hooks find
        // the final list of children.
        Transform* parent = tree->m_parent;
        tree->Unlink();
        BuryTree(*tree);
        if (parent) parent->NotifyChildrenChanged();
    }
}

// Runs no hooks, so EndComponent must have been through the tree. The object goes last because its
// transform and components are reached through it.
void World::BuryTree(Transform& node) {
    for (Transform* child : std::exchange(node.m_children, {})) BuryTree(*child);
    node.m_parent = nullptr;
    SceneObject* object = node.GetSceneObject().Get();
    object->m_isActiveInHierarchy = false;
    for (auto& component : std::exchange(object->m_components, {})) detail::Bury(std::move(component));
    detail::Bury(std::unique_ptr<Object>(object));
}

// The scenes go before the objects that outlive them, which their hooks may still need.
void World::DestroyEverything() {
    // Repeats because hooks may create new roots. Each round takes the latest first: persistent A,
    // then B and C, go as C, B, A.
    while (!m_roots.empty()) {
        std::vector<Ref<Transform>> roots;
        for (const bool persistent : {false, true}) {
            std::copy_if(m_roots.rbegin(), m_roots.rend(), std::back_inserter(roots), [&](const Transform* root) {
                return (root->GetSceneObject()->m_scene == PERSISTENT_SCENE) == persistent;
            });
        }
        DestroyTrees(std::move(roots));
    }
    for (const Ref<SceneObject>& root : std::exchange(m_templates, {})) DestroyNow(root);
}

template <class Hook, class... Args>
void World::NotifyAll(Hook hook, Args... args) {
    // The list is made before the first hook, and its references turn empty for components that an
    // earlier hook destroys.
    for (const Ref<Component>& component : FindObjectsOfType<Component>()) {
        if (component && component->m_hasWoken) component->RunHook(hook, args...);
    }
}

void World::NotifyFocus(bool hasFocus) {
    NotifyAll(&Component::OnApplicationFocus, hasFocus);
}

void World::NotifyPause(bool isPaused) {
    NotifyAll(&Component::OnApplicationPause, isPaused);
}

void World::NotifyQuit() {
    NotifyAll(&Component::OnApplicationQuit);
}

void World::NotifyLowMemory() {
    NotifyAll(&Component::OnLowMemory);
}

}  // namespace quillby::engine
