/*
 * Converts settings between typed values and their stored text. Every typed getter reads through
 * `GetString`, which rejects missing keys, and every setter writes through `SetString`, which
 * replaces an earlier value.
 */
#include "shared/config/board/primitive_hashtable.h"

#include <cmath>
#include "base/text.h"
#include "shared/config/board/debug_util.h"

namespace quillby {

const std::string& PrimitiveHashtable::GetString(std::string_view key) const {
    const auto found = m_values.find(key);
    DebugUtil::AssertTrue(found != m_values.end(), "Key not found:{}", key);
    return found->second;
}

int PrimitiveHashtable::GetInt(std::string_view key) const {
    // A stored -1 and a malformed text look the same to the caller.
    return ParseNumber<int>(GetString(key)).value_or(-1);
}

float PrimitiveHashtable::GetFloat(std::string_view key) const {
    const std::vector<std::string> pieces = Split(ReplaceAll(GetString(key), ",", "."), '.');
    if (pieces.size() < 2) return 0;
    const std::optional<int> whole = ParseNumber<int>(pieces[0]);
    const std::optional<int> fraction = ParseNumber<int>(pieces[1]);
    if (!whole || !fraction) return 0;
    // The digit count sets the scale, which keeps leading zeros: "1.05" gives 5 * 0.01 + 1 = 1.05,
    // and "1.5" gives 5 * 0.1 + 1 = 1.5.
    const auto scale = static_cast<float>(1 / std::pow(10.0, static_cast<double>(pieces[1].size())));
    return static_cast<float>(*fraction) * scale + static_cast<float>(*whole);
}

bool PrimitiveHashtable::GetBool(std::string_view key) const {
    // Any other word, "1" included, reads as false.
    return EqualsIgnoringCase(Trim(GetString(key)), "True");
}

void PrimitiveHashtable::SetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), std::string(value));
}

void PrimitiveHashtable::SetInt(std::string_view key, int value) {
    SetString(key, std::to_string(value));
}

void PrimitiveHashtable::SetBool(std::string_view key, bool value) {
    SetString(key, value ? "True" : "False");
}

}  // namespace quillby
