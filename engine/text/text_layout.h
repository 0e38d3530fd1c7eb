#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/material.h"
#include "engine/text/font.h"
#include "engine/text/markup.h"

namespace quillby::engine {

// A text shaped once and then broken into lines at any width. Lengths are in ems of the label's size, so trying
// another size costs only the line breaking.
class TextLayout {
public:
    struct Spacing {
        float letters = 0;  // Added to each advance.
        float lines = 1;    // Times the font's line height.
    };

    // A style with its names looked up.
    struct Style {
        std::optional<Color> color;
        float scale = 1;
        Ref<Font> font;
        Ref<Material> material;
        Ref<Sprite> sprite;
    };

    struct Glyph {
        Ref<Font> font;  // Null for an inline sprite.
        std::uint32_t id = 0;
        std::size_t character = 0;
        Vec2 offset;  // From its character's pen.
    };

    struct Character {
        char32_t code = 0;
        std::size_t style = 0;
        float advance = 0;
        bool mayStartLine = false;
        Vec2 pen;  // On the baseline, once placed.
    };

    struct Extent {
        Vec2 size;
        int lineCount = 0;
        bool splitsWord = false;
    };

    void Shape(const StyledText& text, Font& font, Spacing spacing);
    // Breaks lines at `width`, which may be infinite.
    Extent Measure(float width) const;
    // The least width, up to `width`, that breaks the text into no more lines than `width` does: its lines as even as
    // they can be, so that a last line is not left with one word when the words could be shared out.
    float BalancedWidth(float width) const;
    // Sets the characters' pens.
    void Place(const Rect& box, float wrapWidth, Align align);

    const std::vector<Character>& Characters() const { return m_characters; }
    const std::vector<Glyph>& Glyphs() const { return m_glyphs; }
    const Style& StyleOf(const Glyph& glyph) const { return m_styles[m_characters[glyph.character].style]; }
    // Relative to the pen.
    static Rect SpriteBox(const Style& style);

private:
    struct Line {
        std::size_t first = 0, end = 0;
        float width = 0;
        float scale = 1;
        bool splitsWord = false;
    };

    void ShapeRun(std::u32string_view text, std::size_t first, std::size_t end, Font& font);
    Line BreakLine(std::size_t first, float width) const;
    void PlaceLine(const Line& line, Vec2 pen);
    float LineHeight(const Line& line) const { return (m_ascent + m_descent) * line.scale; }

    std::vector<Style> m_styles;
    std::vector<Character> m_characters;
    std::vector<std::uint8_t> m_levels;
    std::vector<Glyph> m_glyphs;
    Spacing m_spacing;
    float m_ascent = 0;
    float m_descent = 0;
};

}  // namespace quillby::engine
