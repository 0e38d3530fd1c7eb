#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What laying out text needs to know of Unicode.
namespace quillby::engine::unicode {

// Ill-formed sequences become U+FFFD.
std::u32string Decode(std::string_view utf8);
std::string Encode(std::u32string_view characters);

char32_t ToUpper(char32_t character);

// For each character, whether a line may start with it.
std::vector<bool> LineStarts(std::u32string_view text);

// For each character its embedding level; odd levels run from right to left.
std::vector<std::uint8_t> BidiLevels(std::u32string_view text);

// The indexes of one line's characters from left to right.
std::vector<std::int32_t> VisualOrder(std::span<const std::uint8_t> levels);

}  // namespace quillby::engine::unicode
