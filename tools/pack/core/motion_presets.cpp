/*
 * Replaces each clip in a mapping by one built from the presets it uses, laid over one another in
 * order, with the clip's own members last.
 */
#include "tools/pack/core/motion_presets.h"

#include <fmt/format.h>

namespace quillby::pack {
namespace {

void Overlay(Json& clip, const Json& members) {
    for (const auto& [name, value] : members.Members()) clip[name] = value;
}

Json Expand(const Json& clip, const Json& presets) {
    const Json* use = clip.IsString() ? &clip : clip.Find("use");
    if (!use) return clip;

    Json expanded = Json::MakeObject();
    expanded.SetOrigin(clip.Origin());
    // Later presets win: of [a, b], b replaces the members that both have.
    for (const Json& name : use->IsArray() ? use->Items() : std::vector{*use}) {
        const Json* preset = presets.Find(name.AsString());
        if (!preset) throw JsonError(fmt::format("there is no motion preset '{}'", name.AsString()));
        Overlay(expanded, *preset);
    }
    if (clip.IsObject()) Overlay(expanded, clip);
    // A "use" copied from a preset goes too, so presets do not nest.
    expanded.Erase("use");
    return expanded;
}

}  // namespace

void ExpandMotionPresets(Json& clips, const Json& presets) {
    if (!clips.IsObject()) return;
    for (Json::Member& clip : clips.Members()) clip.value = Expand(clip.value, presets);
}

}  // namespace quillby::pack
