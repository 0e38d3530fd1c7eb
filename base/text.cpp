/*
 * Implements the string helpers by scanning views and copying only into results; changes of case
 * and comparisons share the same per-character mapping.
 */
#include "base/text.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

namespace quillby {
namespace {

// Bytes outside A to Z, including those of UTF-8 sequences, pass through unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Mapped(std::string_view text, char (*map)(char)) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), map);
    return result;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view SPACE = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos) return {};
    // The result points into the caller's text: " a b " has first 1 and last 3, so 3 characters
    // from 1.
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // "a,,b" gives "a", "" and "b"; the last piece is added after the loop, so an empty text gives
    // one empty piece.
    for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match forever, so it leaves the text as it is. Replacements are not
    // searched again: "aaa" with "aa" to "b" gives "ba".
    for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string ToLower(std::string_view text) {
    return Mapped(text, Lower);
}

std::string ToUpper(std::string_view text) {
    return Mapped(text, Upper);
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, {}, Lower, Lower);
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars takes no plus sign, so one is removed here. "+-5" keeps its plus and is therefore
    // refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses empty text, trailing characters as in "12px", and values out of range, such as
    // "70000" for a short.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template std::optional<short> ParseNumber(std::string_view text);
template std::optional<unsigned short> ParseNumber(std::string_view text);
template std::optional<int> ParseNumber(std::string_view text);
template std::optional<unsigned> ParseNumber(std::string_view text);
template std::optional<long> ParseNumber(std::string_view text);
template std::optional<unsigned long> ParseNumber(std::string_view text);
template std::optional<long long> ParseNumber(std::string_view text);
template std::optional<unsigned long long> ParseNumber(std::string_view text);
template std::optional<float> ParseNumber(std::string_view text);
template std::optional<double> ParseNumber(std::string_view text);

}  // namespace quillby
