/*
 * Looks up texts, groups and text settings in trees of Json by paths such as "MESSAGES/ok", and
 * merges one tree into another. The lookups share one walk, which remembers both the value that it
 * reached and the last group that it entered. Texts and groups are taken from the former, the
 * settings of a text from the latter.
 */
#include "game/content/localization/localization.h"

#include <utility>

#include "base/log.h"
#include "base/text.h"

namespace quillby::game {
namespace {

struct Walk {
    const Json* group = nullptr;  // The last one that it entered.
    const Json* value = nullptr;  // What the last part names.
};

// A part that names a text leaves the walk in its group. A missing part ends it with nothing.
Walk WalkTo(const Json& top, std::string_view path) {
    Walk walk{.group = &top};
    for (const std::string& part : Split(path, '/')) {
        walk.value = walk.group->Find(part);
        if (!walk.value) return {};
        if (walk.value->IsObject()) walk.group = walk.value;
    }
    return walk;
}

// Goes down only where both sides hold a group. {A: {x, y}} with {A: {y, z}} added gives A the old
// x and the new y and z, while a text that meets a group is replaced whole.
void MergeGroup(Json& group, const Json& additions) {
    for (const auto& [name, addition] : additions.Members()) {
        Json& value = group[name];
        if (value.IsObject() && addition.IsObject()) {
            MergeGroup(value, addition);
        } else {
            value = addition;
        }
    }
}

}  // namespace

void Localization::Describe(Fields<Localization>& fields) {
    FIELD(name);
    FIELD(localeId);
    FIELD(strings);
}

const std::string* Localization::GetString(const Json& strings, std::string_view id) {
    const Json* value = id.empty() ? nullptr : WalkTo(strings, id).value;
    return value && value->IsString() ? &value->AsString() : nullptr;
}

const Json* Localization::FindGroup(const Json& strings, std::string_view id) {
    const Json* value = Trim(id).empty() ? &strings : WalkTo(strings, id).value;
    return value && value->IsObject() ? value : nullptr;
}

Json* Localization::FindGroup(Json& strings, std::string_view id) {
    // The caller passed in a tree that it may change, so taking the const off a pointer into it is
    // well defined.
    return const_cast<Json*>(FindGroup(std::as_const(strings), id));
}

void Localization::Merge(const Localization& other) {
    MergeGroup(strings, other.strings);
}

void LocalizationMeta::Parameters::Describe(Fields<Parameters>& fields) {
    FIELD(characterSizeFactor);
    FIELD(lineSpacingFactor);
}

LocalizationMeta::Parameters LocalizationMeta::GetStringParameters(std::string_view id) const {
    // Takes the group and not the value: an id that ends at a group gives that group, one that
    // ends at a plain value the group around it. A missing part gives null and so the default
    // factors.
    const Json* group = WalkTo(groups, id).group;
    try {
        return group ? FromJsonValue<Parameters>(*group) : Parameters();
    } catch (const JsonError& error) {
        Log::Error("Could not parse localization string parameters for {}\n{}\n", id, error.what());
        return {};
    }
}

}  // namespace quillby::game
