/*
 * Looks up and adds the settings that a level replaces, in a flat list searched from the front.
 * All lookups end in the read-only `GetField`, whose result points into the caller's list.
 */
#include "shared/config/board/override.h"

#include <utility>

namespace quillby {

const OverrideField* Override::GetField(std::span<const Override> overrides, Point cell, ComponentType component,
                                        std::string_view name) {
    // Goes on after an entry for the right cell lacks the field, because `SetValue` gives each
    // setting its own entry.
    for (const Override& entry : overrides) {
        if (Point{entry.x, entry.y} != cell) continue;
        for (const OverrideField& field : entry.fields) {
            if (field.componentType == component && field.name == name) return &field;
        }
    }
    return nullptr;
}

OverrideField* Override::GetField(std::vector<Override>& overrides, Point cell, ComponentType component,
                                  std::string_view name) {
    // The explicit span selects the read-only overload; passing the vector itself would call this
    // function again. Casting const away is sound because the caller's list is mutable.
    return const_cast<OverrideField*>(GetField(std::span<const Override>(overrides), cell, component, name));
}

const std::string* Override::GetValue(std::span<const Override> overrides, Point cell, ComponentType component,
                                      std::string_view name) {
    const OverrideField* field = GetField(overrides, cell, component, name);
    return field ? &field->value : nullptr;
}

void Override::SetValue(std::vector<Override>& overrides, Point cell, ComponentType component, std::string name,
                        std::string value) {
    // May move the list's storage, so pointers from earlier lookups must not be used afterwards.
    overrides.push_back({cell.x, cell.y, {{component, std::move(name), std::move(value)}}});
}

void OverrideField::Describe(Fields<OverrideField>& fields) {
    FIELD(componentType);
    FIELD(name);
    FIELD(value);
}

void Override::Describe(Fields<Override>& fields) {
    FIELD(x);
    FIELD(y);
    // The parameter has the same name as the member, hence the qualified pointer.
    fields.Add("fields", &Override::fields);
}

}  // namespace quillby
