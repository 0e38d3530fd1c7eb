#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/folders.h"
#include "tools/sim/rule_data.h"

namespace quillby::test {

inline constexpr int SHIPPED_LEVELS = 60;

inline const sim::RuleData& ShippedRules() {
    static const sim::RuleData data;
    return data;
}

inline std::filesystem::path ShippedLevelFolder() {
    return SourceFolder() / "content/levels/saga";
}

inline std::shared_ptr<const LevelConfiguration> ShippedLevel(int number) {
    return ShippedRules().ReadLevel(ShippedLevelFolder() / fmt::format("{:03}.json", number));
}

// The names of all level files in the saga folder, without their extension, in order; a level added to the folder
// is tested without further change.
inline std::vector<std::string> ShippedLevelNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedLevelFolder())) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::ranges::sort(names);
    return names;
}

}  // namespace quillby::test
