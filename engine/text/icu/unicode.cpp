/*
 * Answers questions about text held as one char32_t a character by asking ICU. ICU works in
 * UTF-16, where a character above U+FFFF takes two units, so the functions that ask about
 * positions count characters and units side by side. Only the line breaker is kept between calls.
 */
#include "engine/text/unicode.h"

#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace quillby::engine::unicode {
namespace {

// Text wholly below this skips the bidi pass. The test is coarse: ideographs lie above it too and
// merely take the slower way.
constexpr char32_t FIRST_RIGHT_TO_LEFT = 0x590;

icu::UnicodeString ToUtf16(std::u32string_view text) {
    return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()), std::int32_t(text.size()));
}

std::unique_ptr<icu::BreakIterator> NewLineBreaker() {
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<icu::BreakIterator>(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
}

}  // namespace

std::u32string Decode(std::string_view utf8) {
    const auto text = icu::UnicodeString::fromUTF8({utf8.data(), std::int32_t(utf8.size())});
    std::u32string characters;
    for (int unit = 0; unit < text.length(); unit = text.moveIndex32(unit, 1)) characters += text.char32At(unit);
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string utf8;
    return ToUtf16(characters).toUTF8String(utf8);
}

char32_t ToUpper(char32_t character) {
    return u_toupper(UChar32(character));
}

// For an emoji, a space and a letter, the units are 0, 2 and 3 and the boundaries 0, 3 and 4, so
// the first and third characters may start a line. All calls share one breaker, so they must not
// overlap.
std::vector<bool> LineStarts(std::u32string_view text) {
    static const auto breaker = NewLineBreaker();
    std::vector<bool> starts(text.size(), true);
    if (!breaker) return starts;

    const icu::UnicodeString utf16 = ToUtf16(text);
    breaker->setText(utf16);
    int boundary = breaker->first();
    for (int i = 0, unit = 0; i < std::ssize(text); unit += U16_LENGTH(text[i]), ++i) {
        while (boundary != icu::BreakIterator::DONE && boundary < unit) boundary = breaker->next();
        starts[i] = boundary == unit;
    }
    return starts;
}

std::vector<std::uint8_t> BidiLevels(std::u32string_view text) {
    std::vector<std::uint8_t> levels(text.size(), 0);
    if (std::ranges::all_of(text, [](char32_t character) { return character < FIRST_RIGHT_TO_LEFT; })) return levels;

    const icu::UnicodeString utf16 = ToUtf16(text);
    const icu::LocalUBiDiPointer bidi(ubidi_open());
    UErrorCode status = U_ZERO_ERROR;
    // The first strongly directional character sets the paragraph's direction, which is left to
    // right if there is none.
    ubidi_setPara(bidi.getAlias(), utf16.getBuffer(), utf16.length(), UBIDI_DEFAULT_LTR, nullptr, &status);
    if (U_FAILURE(status)) return levels;
    for (int i = 0, unit = 0; i < std::ssize(text); unit += U16_LENGTH(text[i]), ++i) {
        levels[i] = ubidi_getLevelAt(bidi.getAlias(), unit);
    }
    return levels;
}

// Levels 0, 1, 1, 0 give the order 0, 2, 1, 3.
std::vector<std::int32_t> VisualOrder(std::span<const std::uint8_t> levels) {
    std::vector<std::int32_t> order(levels.size());
    ubidi_reorderVisual(levels.data(), std::int32_t(levels.size()), order.data());
    return order;
}

}  // namespace quillby::engine::unicode
