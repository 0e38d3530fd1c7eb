#pragma once

#include <string>
#include <string_view>

#include "base/files.h"

namespace quillby::pack {

// The builder's reading of the game's code, for the checks that hold names in it against what exists.

bool IsWordCharacter(char character);

// The offset of the first character at or after `at` that is not a space.
size_t SkipSpaces(std::string_view text, size_t at);

// A file of the game's code, read for a check.
struct CodeFile {
    Path path;
    std::string text;  // Without comments.
};

// The text with its comments blanked out, so that an example in a comment is not taken for code. Offsets and lines
// stay where they were.
std::string WithoutComments(std::string text);

}  // namespace quillby::pack
