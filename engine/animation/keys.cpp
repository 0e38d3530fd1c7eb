/*
 * Parses the shared key notation. ParseKeys cuts the text at semicolons and ParseKey takes each
 * piece apart, but values stay words until Number converts them, so a value that is no number
 * throws there and not in ParseKeys.
 */
#include "engine/animation/keys.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"

namespace quillby::engine {
namespace {

float ToNumber(std::string_view word) {
    if (word == "true" || word == "false") return word == "true" ? 1 : 0;
    const std::optional<float> number = ParseNumber<float>(word);
    if (!number || !std::isfinite(*number)) throw JsonError(fmt::format("'{}' is not a number", Trim(word)));
    return *number;
}

WrittenKey ParseKey(std::string_view text) {
    WrittenKey key;
    if (const size_t equals = text.find('='); equals != std::string_view::npos) {
        key.time = ToNumber(text.substr(0, equals));
        text.remove_prefix(equals + 1);
    }
    key.values = Split(Trim(text), ' ');
    // Repeated spaces leave empty words behind, which would count as values.
    std::erase(key.values, "");
    if (key.values.empty()) throw JsonError(fmt::format("the key at {} has no value", key.time));
    // A lone word is a value even if it names an ease, so "1=OutBack" has a value and no ease.
    if (key.values.size() > 1) key.ease = ParseEnum<Ease>(key.values.back());
    if (key.ease) key.values.pop_back();
    return key;
}

}  // namespace

float WrittenKey::Number(size_t index) const {
    // With the values "1.2 .8", index 5 reads .8.
    return ToNumber(values[std::min(index, values.size() - 1)]);
}

std::vector<WrittenKey> ParseKeys(const Json& written) {
    std::vector<WrittenKey> keys;
    // A plain JSON number is dumped to text, so 5 and "5" both become one key at time 0.
    for (const std::string& piece : Split(written.IsString() ? written.AsString() : written.Dump(), ';')) {
        if (!Trim(piece).empty()) keys.push_back(ParseKey(piece));
    }
    if (!std::ranges::is_sorted(keys, {}, &WrittenKey::time)) throw JsonError("the keys are not in order of time");
    return keys;
}

}  // namespace quillby::engine
