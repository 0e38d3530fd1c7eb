#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace quillby::engine {

// What tags have said about a stretch of text.
struct TextStyle {
    std::optional<Color> color;
    float scale = 1;  // Of the label's size.
    std::string font;
    std::string material;
    std::string sprite;  // Set for the one character that stands for an inline sprite.
};

// A text with its tags taken out.
struct StyledText {
    std::u32string characters;
    std::vector<std::size_t> styleOf;  // For each character, an index into `styles`.
    std::vector<TextStyle> styles;
};

StyledText PlainText(std::string_view text);

// Reads <color=#rrggbb>, <size=60%>, <size=25>, <size=+4> and <font="name" material="name">, each with its closing
// tag; <sprite="sheet" name="coin"> and <br>; and accepts <b>, <i> and <u> without effect. Anything else is text.
// `size` is the label's own, to which sizes in tags are related.
StyledText ParseMarkup(std::string_view text, float size);

}  // namespace quillby::engine
