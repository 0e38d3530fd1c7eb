/*
 * Builds template trees from JSON and copies existing trees into live ones. A template is made in
 * two passes: BuildTemplate creates the objects and their components and notes in m_unread what is
 * still to be read, and ReadFields fills in the values once those components exist. Copy
 * duplicates the nodes first, then points references at the duplicates, links the tree under its
 * parent and finally reports the changed fields. It wakes nothing; that is left to the caller.
 */
#include "engine/scene/tree_builder.h"

#include <algorithm>

#include "base/log.h"
#include "engine/application.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/world.h"

namespace quillby::engine {
namespace {

// The cast is unchecked, so the caller must know that the object is a T. Ownership passes to the
// returned pointer.
template <class T>
std::unique_ptr<T> Downcast(std::unique_ptr<Object> object) {
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}

const std::vector<Json>& ListIn(const Json& node, std::string_view name) {
    // Static, so that the reference returned for a missing list stays valid.
    static const std::vector<Json> NONE;
    const Json* list = node.Find(name);
    return list ? list->Items() : NONE;
}

std::unique_ptr<Component> CopyOf(const Component& original) {
    const ObjectClass* componentClass = ObjectClass::Of(original);
    if (!componentClass) {
        Log::Error("{} cannot be copied: it lacks its COMPONENT line", ClassNameOf(typeid(original)));
        // An object cannot do without a transform, so a plain one stands in. Any other component
        // is left out of the copy, which CopyNode allows for.
        return dynamic_cast<const Transform*>(&original) ? std::make_unique<Transform>() : nullptr;
    }
    auto copy = Downcast<Component>(componentClass->create());
    // A dynamic_cast to void* gives the address of the complete object, whatever base the pointer
    // was typed as; that is the address that goes with the class's own type description.
    CopyValue(componentClass->type(), dynamic_cast<void*>(copy.get()), dynamic_cast<const void*>(&original));
    return copy;
}

// Breadth first, so that the nearest wins. With `other`, the search goes on for a second object that the name fits.
Object* FindAtOrBelow(const Transform& top, std::string_view path, detail::ObjectTest test, Object** other) {
    const size_t slash = path.find('/');
    std::vector<const Transform*> queue = {&top};
    Object* first = nullptr;
    // Goes by index because the queue grows during the walk. The node reference points to the
    // transform rather than into the queue, so it survives the insertion.
    for (size_t i = 0; i < queue.size(); ++i) {
        const Transform& node = *queue[i];
        if (node.Name() == path.substr(0, slash)) {
            const auto object = slash == path.npos ? node.GetSceneObject() : node.FindChild(path.substr(slash + 1));
            // A fitting name is not enough: if nothing on the object passes the test, the search
            // continues.
            if (Object* found = detail::SelectFrom(object.Get(), test); found && found != first) {
                if (!first) {
                    first = found;
                    if (!other) return first;
                } else {
                    *other = found;
                    return first;
                }
            }
        }
        queue.insert(queue.end(), node.ChildSpan().begin(), node.ChildSpan().end());
    }
    return first;
}

}  // namespace

SceneObject* TreeBuilder::BuildTemplate(const Json& root) {
    SceneObject* built = nullptr;
    try {
        BuildNode(root, nullptr, built);
    } catch (...) {
        // BuildNode sets the root before it turns to the children, so an error further down leaves
        // the partial tree within reach here. DestroyImmediate would not do, as it refuses
        // templates.
        Service<World>().DestroyNow(built);
        throw;
    }
    return built;
}

void TreeBuilder::BuildNode(const Json& node, Transform* parent, SceneObject*& built) {
    const std::string& name = node.At("name").AsString();
    std::vector<std::unique_ptr<Component>> components = CreateComponents(node);
    // Any subclass of Transform counts. Moving it out leaves an empty slot in the list, which the
    // loop below passes over.
    const auto own = std::ranges::find_if(components, [](auto& part) { return detail::IsA<Transform>(part.get()); });
    auto transform = own != components.end() ? Downcast<Transform>(std::move(*own)) : std::make_unique<Transform>();

    built = new SceneObject(std::move(transform), name);
    // Must come before Link, which otherwise would enter the root among the World's roots.
    built->m_isTemplate = true;
    built->GetTransform()->Link(parent);
    for (auto& component : components) {
        if (component) built->Adopt(std::move(component));
    }
    if (const Json* active = node.Find("active")) built->m_isActiveSelf = active->AsBool();
    if (const Json* tag = node.Find("tag")) built->m_tag = tag->AsString();
    if (const Json* layer = node.Find("layer")) built->m_layer = static_cast<int>(layer->AsInteger());
    if (!parent) Service<World>().AddTemplate(*built);

    for (const Json& child : ListIn(node, "children")) {
        SceneObject* builtChild = nullptr;
        BuildNode(child, built->GetTransform().Get(), builtChild);
    }
}

std::vector<std::unique_ptr<Component>> TreeBuilder::CreateComponents(const Json& node) {
    std::vector<std::unique_ptr<Component>> components;
    for (const Json& entry : ListIn(node, "components")) {
        const std::string& className = entry.At("class").AsString();
        const ObjectClass* componentClass = ObjectClass::Find(className);
        if (componentClass && componentClass->isComponent) {
            components.push_back(Downcast<Component>(componentClass->create()));
            // The raw pointer stays good while ownership moves into the scene object. The fields
            // pointer leads into the JSON, which therefore has to live until ReadFields has run;
            // it is null if the entry has none.
            m_unread.push_back({components.back().get(), entry.Find("fields")});
        } else {
            // An unknown class costs only its own entry: the error is reported with its place in
            // the source and the rest are still created.
            const JsonError error("there is no component named " + className);
            Service<AssetStore>().ReportError(m_name, error, entry.Origin());
        }
    }
    return components;
}

void TreeBuilder::ReadFields() {
    for (const auto& [component, fields] : m_unread) {
        if (!fields) continue;
        const ObjectClass& componentClass = *ObjectClass::Of(*component);
        ReadScope scope{&m_bundle, component->GetSceneObject().Get()};
        try {
            ReadValue(componentClass.type(), dynamic_cast<void*>(component), *fields, componentClass.name,
                      {.strict = true, .context = &scope});
        } catch (const std::exception& error) {
            Service<AssetStore>().ReportError(component->HierarchyPath(), error, fields->Origin());
        }
    }
    // A loop of its own, so that each component is notified only when all have their values. Those
    // without fields are notified too.
    for (const Unread& unread : m_unread) NotifyFieldsChanged(*unread.component);
}

SceneObject& TreeBuilder::Copy(const SceneObject& original, Transform* parent) {
    Copies copies;
    std::vector<Component*> components;
    SceneObject& copy = CopyNode(original, copies, components);
    // A reference to something inside the original tree moves to its duplicate, and one to
    // something outside stays as it is. The whole tree has to be copied first, since a component
    // may refer to an object that comes later in the walk.
    const detail::Retarget toCopy = [&](Object* target) {
        const auto found = copies.find(target);
        return found != copies.end() ? found->second : target;
    };
    for (Component* component : components) detail::RetargetRefs(*component, toCopy);
    copy.GetTransform()->Link(parent);
    for (Component* component : components) NotifyFieldsChanged(*component);
    return copy;
}

// Relies on the transform being the first component: its copy creates the new object, and the
// others are adopted by it. The template flag is not carried over, so a copy of a template is a
// live object.
SceneObject& TreeBuilder::CopyNode(const SceneObject& original, Copies& copies, std::vector<Component*>& components) {
    SceneObject* copy = nullptr;
    for (const auto& source : original.m_components) {
        std::unique_ptr<Component> component = CopyOf(*source);
        if (!component) continue;
        copies.emplace(source.get(), component.get());
        components.push_back(component.get());
        if (copy) {
            copy->Adopt(std::move(component));
        } else {
            copy = new SceneObject(Downcast<Transform>(std::move(component)), original.m_name);
        }
    }
    // Objects are entered as well as components, since a reference may point to either.
    copies.emplace(&original, copy);
    copy->m_tag = original.m_tag;
    copy->m_layer = original.m_layer;
    // Set directly, as the copy is not yet ready to wake.
    copy->m_isActiveSelf = original.m_isActiveSelf;
    for (const Transform* child : original.GetTransform()->ChildSpan()) {
        CopyNode(*child->GetSceneObject(), copies, components).GetTransform()->Link(copy->GetTransform().Get());
    }
    return *copy;
}

// A "." means the object itself, "./Panel/Title" a path below it, and "^" the nearest parent that
// passes the test. Any other name is sought at or below the object, then at or below its parent,
// and so on upward: from Canvas/Hud/Moves, "Title" is looked for under Moves, then Hud, then
// Canvas. Only this last form can fill in the second match, which comes from the same level as the
// first.
Object* TreeBuilder::FindInScope(SceneObject& from, std::string_view name, detail::ObjectTest test, Object** other) {
    if (name == ".") return detail::SelectFrom(&from, test);
    if (name.starts_with("./")) return detail::SelectFrom(from.FindChild(name.substr(2)).Get(), test);
    const bool wantsParent = name == "^";
    for (auto node = wantsParent ? from.GetTransform()->Parent() : from.GetTransform(); node; node = node->Parent()) {
        Object* found = wantsParent ? detail::SelectFrom(node->GetSceneObject().Get(), test)
                                    : FindAtOrBelow(*node, name, test, other);
        if (found) return found;
    }
    return nullptr;
}

}  // namespace quillby::engine
