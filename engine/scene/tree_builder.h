#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene_object.h"

namespace quillby::engine {

class AssetBundle;

// Makes trees of objects that have not woken: templates from their stored form, and copies of other trees.
//
// A stored node is {"name", "active", "tag", "layer", "components": [{"class", "fields"}], "children": [nodes]}.
class TreeBuilder {
public:
    TreeBuilder(std::string templateName, AssetBundle& bundle) : m_name(std::move(templateName)), m_bundle(bundle) {}

    // Makes the objects and components, whose fields can be read once they all exist. A component that cannot be
    // made or read is reported, and the rest of the template still works.
    SceneObject* BuildTemplate(const Json& root);
    void ReadFields();

    // The copy is linked under the parent, or among the roots; nothing has been told of it yet.
    static SceneObject& Copy(const SceneObject& original, Transform* parent);

    // What a name in a field of `from` means: "." is the object itself, "./PATH" the path from it down, and "^" its
    // nearest fitting parent. Any other
    // name is the nearest object so called that fits, looking below `from` and then below each of its parents in turn.
    // A path goes on from there. With `other`, a second object that the name fits as near, or nearer than any
    // parent's, is put there: the name is ambiguous.
    static Object* FindInScope(SceneObject& from, std::string_view name, detail::ObjectTest test,
                               Object** other = nullptr);

private:
    using Copies = std::unordered_map<const Object*, Object*>;

    struct Unread {
        Component* component;
        const Json* fields;
    };

    void BuildNode(const Json& node, Transform* parent, SceneObject*& built);
    std::vector<std::unique_ptr<Component>> CreateComponents(const Json& node);
    static SceneObject& CopyNode(const SceneObject& original, Copies& copies, std::vector<Component*>& components);

    std::string m_name;
    AssetBundle& m_bundle;
    std::vector<Unread> m_unread;
};

}  // namespace quillby::engine
