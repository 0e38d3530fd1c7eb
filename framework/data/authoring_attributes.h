#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/type.h"

// What an editing tool can be told about a field or a class. The running game never looks at these.
namespace quillby::korvel {

// A text field that holds one of an enumeration's names.
struct EnumStringAttribute {
    std::vector<std::string_view> Values() const {
        std::vector<std::string_view> names;
        for (const EnumTable::Entry& entry : enumType.Entries()) names.push_back(entry.name);
        return names;
    }

    const EnumTable& enumType;
};

// A field that is shown but cannot be edited.
struct ReadOnlyAttribute {};

// A field that is drawn by an editor of its own.
struct CustomValueDrawerAttribute {
    const std::type_info& type;
};

// A record of which only some fields are shown.
struct IncludedFieldsAttribute {
    bool IsFieldIncluded(std::string_view name) const {
        return std::ranges::find(fieldNames, name) != fieldNames.end();
    }

    std::vector<std::string> fieldNames;
};

// A class or member that the framework's warnings pass over.
struct SuppressWarningAttribute {
    enum Warnings : std::uint32_t { None = 0, EngineUpdate = 1, Any = 0xFFFFFFFF };

    bool Suppresses(Warnings warning) const { return (warnings & warning) != 0; }

    static bool Suppresses(std::span<const SuppressWarningAttribute> markers, Warnings warning) {
        return std::ranges::any_of(markers, [&](const auto& marker) { return marker.Suppresses(warning); });
    }

    Warnings warnings = Any;
};

}  // namespace quillby::korvel
