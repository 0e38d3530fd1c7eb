/*
 * Turns setting texts into integers, one or a comma-separated list.
 */
#include "shared/config/board/parse_int.h"

#include "base/text.h"
#include "shared/config/board/debug_util.h"

namespace quillby {

int ParseInt(std::string_view text) {
    const std::optional<int> value = ParseNumber<int>(text);
    // Has to leave the function on failure, since the next line reads the value unconditionally.
    DebugUtil::AssertTrue(value.has_value(), "Not an integer: \"{}\"", text);
    return *value;
}

std::vector<int> ParseInts(std::string_view text) {
    std::vector<int> values;
    for (const std::string& piece : Split(text, ',')) values.push_back(ParseInt(piece));
    return values;
}

}  // namespace quillby
