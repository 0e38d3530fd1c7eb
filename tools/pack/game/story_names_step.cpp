// Who and where the scripts may name: every character with each face that their picture has, and every location.

#include <cctype>
#include <map>

#include "tools/pack/core/content_build.h"

namespace quillby::pack {
namespace {

const std::vector<Json>& ListIn(const Json& node, std::string_view name) {
    // One empty list serves the whole program, so a missing or ill-typed list can be returned by
    // reference and looped over without a check.
    static const std::vector<Json> none;
    const Json* list = node.IsObject() ? node.Find(name) : nullptr;
    return list && list->IsArray() ? list->Items() : none;
}

// Looks at the node's own components before its children, depth first, and gives the first match,
// or null. The result points into the tree of `node`.
const Json* FindComponent(const Json& node, std::string_view className) {
    for (const Json& component : ListIn(node, "components")) {
        if (const Json* name = component.Find("class"); name && name->IsString() && name->AsString() == className) {
            return &component;
        }
    }
    for (const Json& child : ListIn(node, "children")) {
        if (const Json* found = FindComponent(child, className)) return found;
    }
    return nullptr;
}

std::string Capitalized(std::string name) {
    if (!name.empty()) name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    return name;
}

void ProvideFaces(ContentBuild& build, const std::string& id, const Json* visuals) {
    // Neutral may be named even for a character with no picture at all.
    build.Provide("expression", id + "/Neutral");
    const Json* fields = visuals ? visuals->Find("fields") : nullptr;
    const Json* faces = fields && fields->IsObject() ? fields->Find("expressions") : nullptr;
    if (!faces || !faces->IsObject()) return;
    for (const auto& [face, sprite] : faces->Members()) {
        // A face without a sprite is not offered. With a sprite, "happy" of the character "anna"
        // becomes "anna/Happy".
        if (sprite.IsString() && !sprite.AsString().empty()) build.Provide("expression", id + "/" + Capitalized(face));
    }
}

void ProvideStoryNames(ContentBuild& build, const ContentBuild::Entries& entries) {
    // Templates are gathered in a pass of their own, since a character may come before the
    // template that its visuals name. The pointers lead into `entries`, which must not change
    // meanwhile.
    std::map<std::string, const Json*, std::less<>> templates;
    for (const engine::BundleEntry& entry : entries) {
        if (entry.type == engine::BundleEntry::TEMPLATE) templates.emplace(entry.name, &entry.fields);
    }
    for (const engine::BundleEntry& entry : entries) {
        const Json* id = entry.fields.IsObject() ? entry.fields.Find("id") : nullptr;
        if (!id || !id->IsString()) continue;
        if (entry.type == "LocationData") build.Provide("location", id->AsString());
        if (entry.type != "CharacterData") continue;
        build.Provide("character", id->AsString());
        const Json* visualsName = entry.fields.Find("visuals");
        // The template is sought only among the entries of the same group or bundle; a character
        // whose template is not there keeps just the Neutral face.
        const auto found =
            visualsName && visualsName->IsString() ? templates.find(visualsName->AsString()) : templates.end();
        ProvideFaces(build, id->AsString(),
                     found == templates.end() ? nullptr : FindComponent(*found->second, "CharacterVisuals"));
    }
}

}  // namespace

PACK_STEP(StoryNames, Derive) {
    for (const auto& [group, entries] : build.BuiltInGroups()) ProvideStoryNames(build, entries);
    for (const auto& [name, bundle] : build.Bundles()) ProvideStoryNames(build, bundle.entries);
}

}  // namespace quillby::pack
