#pragma once

#include <cstdint>

#include "base/record/record.h"
#include "shared/config/board/board_enums.h"

namespace quillby::rules {

struct ConditionStatus {
    static void Describe(Fields<ConditionStatus>& fields);

    bool Completed() const { return current >= target; }

    std::int64_t target = 0;
    std::int64_t current = 0;
    std::int64_t reserved = 0;  // the presentation's: progress that is still on its way to the display
};

// How far one objective has come.
struct ObjectiveStatus : ConditionStatus {
    static void Describe(Fields<ObjectiveStatus>& fields);

    ObjectiveType type = ObjectiveType::None;
};

}  // namespace quillby::rules
