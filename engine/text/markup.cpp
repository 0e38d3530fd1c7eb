/*
 * Splits marked-up text into plain characters and a list of styles, with a style index for each
 * character. Read walks the bytes from left to right: Apply either consumes a tag or declines it,
 * and what it declines is appended as text. Colours, sizes and fonts have separate stacks, so tags
 * of different kinds may overlap. After a change Restyle adds a style made from the tops of the
 * stacks, for the characters that follow.
 */
#include "engine/text/markup.h"

#include <fmt/format.h>

#include "base/text.h"
#include "engine/text/unicode.h"

namespace quillby::engine {
namespace {

constexpr char32_t OBJECT_REPLACEMENT = U'\uFFFC';
constexpr float MAX_SCALE = 16;

// The value of `key` in `color=#fff` or `font="a" material="b"`.
std::string_view Attribute(std::string_view tag, std::string_view key) {
    // Looking for material in the second example, the first round reads font and a, and the next
    // returns b. An unclosed quote takes the rest of the tag, and the first of two equal keys
    // wins.
    while (!(tag = Trim(tag)).empty()) {
        const std::size_t equals = tag.find('=');
        if (equals == tag.npos) break;
        std::string_view name = tag.substr(0, equals);
        name.remove_prefix(name.rfind(' ') + 1);
        tag.remove_prefix(equals + 1);

        const bool isQuoted = tag.starts_with('"');
        if (isQuoted) tag.remove_prefix(1);
        const std::string_view value = tag.substr(0, tag.find(isQuoted ? '"' : ' '));
        if (name == key) return value;
        tag.remove_prefix(std::min(value.size() + 1, tag.size()));
    }
    return {};
}

std::optional<Color> ParseColor(std::string_view text) {
    constexpr std::pair<std::string_view, Color> NAMES[] = {
        {"white", Color::WHITE}, {"black", Color::BLACK}, {"red", Color::RED},
        {"green", Color::GREEN}, {"blue", Color::BLUE},   {"yellow", Color::YELLOW},
    };
    for (const auto& [name, color] : NAMES) {
        if (name == text) return color;
    }
    return Color::Parse(text);
}

// At a label size of 20, 25 gives 1.25, -4 gives -0.2 + 1 = 0.8, and 60% gives 0.6 at any size. A
// result of zero or less is refused, which leaves the tag as text.
std::optional<float> ParseScale(std::string_view text, float size) {
    const bool isPercent = text.ends_with('%');
    const bool isRelative = text.starts_with('+') || text.starts_with('-');
    const std::optional<float> number = ParseNumber<float>(text.substr(0, text.size() - isPercent));
    if (!number) return std::nullopt;
    const float scale = *number / (isPercent ? 100 : size) + (isRelative ? 1 : 0);
    return scale > 0 ? std::optional(std::min(scale, MAX_SCALE)) : std::nullopt;
}

class MarkupReader {
public:
    explicit MarkupReader(float size) : m_size(size) { Restyle(); }

    StyledText Read(std::string_view text) {
        while (!text.empty()) {
            // A second < before any > means that the first one opened no tag.
            const std::size_t close = text.starts_with('<') ? text.find_first_of("<>", 1) : text.npos;
            if (close != text.npos && text[close] == '>' && Apply(text.substr(1, close - 1))) {
                text.remove_prefix(close + 1);
            } else {
                // Searching from 1 takes at least one byte, even a lone <, so the loop ends.
                const std::string_view plain = text.substr(0, text.find('<', 1));
                Append(unicode::Decode(plain));
                text.remove_prefix(plain.size());
            }
        }
        return std::move(m_result);
    }

private:
    struct Face {
        std::string font, material;
    };

    // False when it is not a tag after all.
    bool Apply(std::string_view tag) {
        const std::string_view name = tag.substr(0, tag.find_first_of("= "));
        if (name == "color") return Open(m_colors, ParseColor(Attribute(tag, name)));
        if (name == "size") return Open(m_scales, ParseScale(Attribute(tag, name), m_size));
        if (name == "font") {
            return Open(m_faces, std::optional(
                                     Face{std::string(Attribute(tag, name)), std::string(Attribute(tag, "material"))}));
        }
        if (name == "/color") return Close(m_colors);
        if (name == "/size") return Close(m_scales);
        if (name == "/font") return Close(m_faces);
        if (name == "sprite") return AppendSprite(Attribute(tag, name), Attribute(tag, "name"));
        if (name == "br") Append(U"\n");
        return name == "br" || name == "b" || name == "/b" || name == "i" || name == "/i" || name == "u" ||
               name == "/u";
    }

    template <class T>
    bool Open(std::vector<T>& stack, const std::optional<T>& value) {
        if (!value) return false;
        stack.push_back(*value);
        Restyle();
        return true;
    }

    template <class T>
    bool Close(std::vector<T>& stack) {
        // A closing tag with nothing open is still swallowed.
        if (!stack.empty()) stack.pop_back();
        Restyle();
        return true;
    }

    bool AppendSprite(std::string_view sheet, std::string_view name) {
        if (sheet.empty()) return false;
        // The sprite gets a style of its own for one character; the Restyle below gives later text
        // a style without it.
        Restyle().sprite = name.empty() ? std::string(sheet) : fmt::format("{}/{}", sheet, name);
        Append({&OBJECT_REPLACEMENT, 1});
        Restyle();
        return true;
    }

    // Adds an entry instead of changing the last, since earlier characters may point to that one.
    // The reference holds only until the next call. Just the top font counts: an inner font tag
    // without a material does not take the outer one's.
    TextStyle& Restyle() {
        TextStyle& style = m_result.styles.emplace_back();
        if (!m_colors.empty()) style.color = m_colors.back();
        if (!m_scales.empty()) style.scale = m_scales.back();
        if (!m_faces.empty()) {
            style.font = m_faces.back().font;
            style.material = m_faces.back().material;
        }
        return style;
    }

    void Append(std::u32string_view characters) {
        m_result.characters += characters;
        // Only the new characters get the latest style, and the constructor has made sure that
        // there is one.
        m_result.styleOf.resize(m_result.characters.size(), m_result.styles.size() - 1);
    }

    float m_size;
    std::vector<Color> m_colors;
    std::vector<float> m_scales;
    std::vector<Face> m_faces;
    StyledText m_result;
};

}  // namespace

StyledText PlainText(std::string_view text) {
    StyledText plain{unicode::Decode(text), {}, {TextStyle{}}};
    // The new entries are zero, the index of the only style.
    plain.styleOf.resize(plain.characters.size());
    return plain;
}

StyledText ParseMarkup(std::string_view text, float size) {
    return MarkupReader(size).Read(text);
}

}  // namespace quillby::engine
