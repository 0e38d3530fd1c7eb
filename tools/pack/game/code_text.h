#pragma once

#include <string>

namespace quillby::pack {

// The builder's reading of the game's code, for the checks that hold names in it against what exists.

bool IsWordCharacter(char character);

// The text with its comments blanked out, so that an example in a comment is not taken for code. Offsets and lines
// stay where they were.
std::string WithoutComments(std::string text);

}  // namespace quillby::pack
