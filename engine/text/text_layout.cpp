/*
 * Shapes a text once into characters with advances and glyphs, then breaks and places it at any
 * width. Shape must come first, as it fills the arrays that the other methods read. Measure and
 * Place both step through the text with BreakLine, so at the same width they agree on the lines,
 * and BalancedWidth repeats Measure to find a narrower one. Glyphs keep offsets from their
 * character's pen, so placing moves only the pens.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/text/unicode.h"

namespace quillby::engine {
namespace {

// So that a line still fits a box that was made exactly as wide as it.
constexpr float TOLERANCE = 0.002f;

// Halvings of the width in balancing lines: a thousandth of the width is closer than any two breaks lie.
constexpr int BALANCING_STEPS = 10;

constexpr float SPRITE_HEIGHT = 1.1f;
constexpr float SPRITE_DROP = 0.2f;

bool IsControl(char32_t code) {
    return code < U' ';
}
constexpr char32_t NO_BREAK_SPACE = U'\u00a0';

bool IsBlank(char32_t code) {
    return code <= U' ' || code == NO_BREAK_SPACE || code == U'\u3000';
}

template <class T>
Ref<T> LoadNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    const Ref<T> asset = Assets::Load<T>(name);
    if (!asset) Log::Warning("A text names \"{}\", which does not exist", name);
    return asset;
}

}  // namespace

// A sprite of 40 by 20 at scale 1 becomes 2.2 wide and 1.1 high and reaches 0.2 below the
// baseline. The style must have a sprite.
Rect TextLayout::SpriteBox(const Style& style) {
    const Vec2 size = style.sprite->Size() * (SPRITE_HEIGHT * style.scale / style.sprite->Size().y);
    return {0, -SPRITE_DROP * style.scale, size.x, size.y};
}

void TextLayout::Shape(const StyledText& text, Font& font, Spacing spacing) {
    *this = {};
    m_spacing = spacing;
    m_ascent = font.GetTypeface().Ascent();
    m_descent = font.GetTypeface().Descent();
    for (const TextStyle& style : text.styles) {
        const Ref<Font> named = LoadNamed<Font>(style.font);
        m_styles.push_back({style.color, style.scale, named ? named : &font, LoadNamed<Material>(style.material),
                            LoadNamed<Sprite>(style.sprite)});
    }

    // Control characters and inline sprites have no font.
    std::vector<Font*> fonts;
    const std::vector<bool> lineStarts = unicode::LineStarts(text.characters);
    for (std::size_t i = 0; i < text.characters.size(); ++i) {
        const char32_t code = text.characters[i];
        const std::size_t style = text.styleOf[i];
        m_characters.push_back({code, style, 0, lineStarts[i], {}});
        // This asks for the sprite's name, not the loaded sprite: where loading failed, the
        // placeholder gets neither font nor glyph and takes no room.
        const bool isLetter = !IsControl(code) && text.styles[style].sprite.empty();
        fonts.push_back(isLetter ? &m_styles[style].font->FontFor(code) : nullptr);
        if (code == U'\t') m_characters[i].advance = m_styles[style].scale;
        if (m_styles[style].sprite) {
            m_characters[i].advance = SpriteBox(m_styles[style]).width;
            m_glyphs.push_back({nullptr, 0, i, {}});
        }
    }

    m_levels = unicode::BidiLevels(text.characters);
    for (std::size_t first = 0, end = 0; first < fonts.size(); first = end) {
        // A run shares one font, style index and level, so ShapeRun may take scale and direction
        // from its first character.
        while (end < fonts.size() && fonts[end] == fonts[first] && text.styleOf[end] == text.styleOf[first] &&
               m_levels[end] == m_levels[first]) {
            ++end;
        }
        if (fonts[first]) ShapeRun(text.characters, first, end, *fonts[first]);
    }
}

// A cluster's first character takes all its glyphs and its whole advance.
void TextLayout::ShapeRun(std::u32string_view text, std::size_t first, std::size_t end, Font& font) {
    const float scale = m_styles[m_characters[first].style].scale;
    for (const Typeface::Glyph& glyph : font.GetTypeface().Shape(text, first, end - first, m_levels[first] % 2 == 1)) {
        Character& character = m_characters[glyph.character];
        // The advance gathered so far puts a cluster's second glyph after its first. At scale 2
        // with letter spacing 0.1, an advance of 0.5 then adds 1.2, while a mark without advance
        // adds no spacing.
        m_glyphs.push_back({&font, glyph.id, glyph.character, glyph.offset * scale + Vec2(character.advance, 0)});
        if (glyph.advance > 0) character.advance += (glyph.advance + m_spacing.letters) * scale;
    }
}

// Takes as many words as fit, or as many characters if not even one word does. Blanks may hang over the edge. Words
// held together by a no-break space part only where the line has no other place to break and would otherwise split
// a word.
TextLayout::Line TextLayout::BreakLine(std::size_t first, float width) const {
    // The scale starts at 0, not at the default 1, so that a line of only small text gets a small
    // height.
    Line line{first, first, 0, 0};
    std::optional<Line> atLastBreak, atLastNoBreakSpace;
    float pen = 0;
    while (line.end < m_characters.size()) {
        const Character& character = m_characters[line.end];
        // The copy ends just ahead of this character. With advances of 1 and a width of 3, "aa bb"
        // breaks at the first b: the pen reaches 4, and the copy has end 3 and width 2.
        if (character.mayStartLine && line.end > first) atLastBreak = line;
        if (line.end > first && m_characters[line.end - 1].code == NO_BREAK_SPACE) atLastNoBreakSpace = line;
        pen += character.advance;
        if (!IsBlank(character.code)) {
            // A line keeps at least one character, however narrow the width, so the callers' loops
            // end. A character without advance, such as the rest of a cluster, does not trigger a
            // break.
            if (pen > width + TOLERANCE && character.advance > 0 && line.end > first) {
                if (atLastBreak) return *atLastBreak;
                if (atLastNoBreakSpace) return *atLastNoBreakSpace;
                line.splitsWord = true;
                return line;
            }
            line.width = pen;
        }
        line.scale = std::max(line.scale, m_styles[character.style].scale);
        ++line.end;
        // The newline belongs to the line it ends, so one at the very end adds no empty line.
        if (character.code == U'\n') break;
    }
    return line;
}

TextLayout::Extent TextLayout::Measure(float width) const {
    Extent extent;
    for (Line line; line.end < m_characters.size(); ++extent.lineCount) {
        line = BreakLine(line.end, width);
        extent.size.x = std::max(extent.size.x, line.width);
        // The first line is not spaced: three lines of 1.2 at spacing 1.5 make 1.2 + 1.8 + 1.8 =
        // 4.8. Place must follow the same rule.
        extent.size.y += LineHeight(line) * (extent.lineCount > 0 ? m_spacing.lines : 1);
        extent.splitsWord |= line.splitsWord;
    }
    return extent;
}

float TextLayout::BalancedWidth(float width) const {
    const Extent wrapped = Measure(width);
    if (wrapped.lineCount < 2 || !std::isfinite(width)) return width;
    const auto keeps = [&](float narrower) {
        const Extent extent = Measure(narrower);
        return extent.lineCount <= wrapped.lineCount && (wrapped.splitsWord || !extent.splitsWord);
    };
    float fits = width, tooNarrow = 0;
    for (int step = 0; step < BALANCING_STEPS; ++step) {
        // fits holds a width that passed, or the original. From 8, with 5 the least that passes,
        // the steps try 4, 6 and 5, and nothing narrower replaces 5.
        const float narrower = (fits + tooNarrow) / 2;
        (keeps(narrower) ? fits : tooNarrow) = narrower;
    }
    return fits;
}

void TextLayout::Place(const Rect& box, float wrapWidth, Align align) {
    const Vec2 fraction = FractionOf(align);
    const float height = Measure(wrapWidth).size.y;
    // Starts at the top of the text, as heights grow upwards: a text 4 high in a box from 0 to 10
    // at fraction 0.5 starts at 3 + 4 = 7.
    float bottom = box.y + (box.height - height) * fraction.y + height;
    for (Line line; line.end < m_characters.size();) {
        line = BreakLine(line.end, wrapWidth);
        bottom -= LineHeight(line) * (line.first > 0 ? m_spacing.lines : 1);
        PlaceLine(line, {box.x + (box.width - line.width) * fraction.x, bottom + m_descent * line.scale});
    }
}

void TextLayout::PlaceLine(const Line& line, Vec2 pen) {
    std::vector<std::uint8_t> levels(m_levels.begin() + line.first, m_levels.begin() + line.end);
    // Hanging blanks go to the right in either direction, where they do not shift the line.
    for (std::size_t i = levels.size(); i > 0 && IsBlank(m_characters[line.first + i - 1].code); --i) levels[i - 1] = 0;
    for (const std::int32_t index : unicode::VisualOrder(levels)) {
        Character& character = m_characters[line.first + index];
        character.pen = pen;
        pen.x += character.advance;
    }
}

}  // namespace quillby::engine
