#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Small string helpers. Case and white space mean ASCII here; nothing depends on the locale.

namespace quillby {

std::string_view Trim(std::string_view text);
// Keeps empty pieces, so n separators give n + 1 pieces.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view left, std::string_view right);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The integer or floating-point number that the whole text spells, white space around it and a leading "+" aside.
// Made once, in text.cpp, for each of the standard integer types, `float` and `double`, since the standard
// conversions that it uses take a while to compile in each file.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text);

}  // namespace quillby
