#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/record/json.h"
#include "engine/animation/ease.h"

namespace quillby::engine {

// One key of the notation that curves, clips, clip events and particle bursts share:
//
//     0=1; .1=1.2 .8; .3=1 OutBack
//
// A key is a time, its values, and optionally the ease by which it is reached. A lone value is a key at time 0.
struct WrittenKey {
    float time = 0;
    std::vector<std::string> values;  // Never empty.
    std::optional<Ease> ease;

    // The last value stands for those that are left out. Throws unless it is a number, "true" or "false".
    float Number(size_t index = 0) const;
};

// Throws a JsonError unless the keys are well formed and in order of time.
std::vector<WrittenKey> ParseKeys(const Json& written);

}  // namespace quillby::engine
