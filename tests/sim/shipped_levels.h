#pragma once

#include "tests/support/folders.h"
#include "tools/sim/rule_data.h"

namespace quillby::test {

inline constexpr int SHIPPED_LEVELS = 60;

inline const sim::RuleData& ShippedRules() {
    static const sim::RuleData data;
    return data;
}

inline std::shared_ptr<const LevelConfiguration> ShippedLevel(int number) {
    return ShippedRules().ReadLevel(SourceFolder() / fmt::format("content/levels/saga/{:03}.json", number));
}

}  // namespace quillby::test
