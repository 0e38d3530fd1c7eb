#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"

namespace quillby {

struct OverrideField {
    ComponentType componentType = ComponentType::None;
    std::string name;
    std::string value;

    static void Describe(Fields<OverrideField>& fields);
};

// Settings that a level replaces for the object on one cell.
struct Override {
    int x = 0;
    int y = 0;
    std::vector<OverrideField> fields;

    // The first field of that component and name on that cell, or null.
    static const OverrideField* GetField(std::span<const Override> overrides, Point cell, ComponentType component,
                                         std::string_view name);
    static OverrideField* GetField(std::vector<Override>& overrides, Point cell, ComponentType component,
                                   std::string_view name);
    static const std::string* GetValue(std::span<const Override> overrides, Point cell, ComponentType component,
                                       std::string_view name);
    // Appends an override; an earlier one for the same setting is still found first.
    static void SetValue(std::vector<Override>& overrides, Point cell, ComponentType component, std::string name,
                         std::string value);

    static void Describe(Fields<Override>& fields);
};

}  // namespace quillby
