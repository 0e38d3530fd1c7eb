/*
 * Cuts a marked-up text into runs, each on one line and in one colour. SplitRichText goes from one
 * "<" or newline to the next; MarkAt finds where a possible mark closes and ColourOf reads its
 * colour. The runs are views into the caller's text, which has to outlive them.
 */
#include "tools/panels/rich_text.h"

#include <charconv>

namespace quillby::panels {
namespace {

// The mark at the start of the text, with its brackets; empty when the "<" there begins none.
std::string_view MarkAt(std::string_view text) {
    const std::size_t end = text.find_first_of("<> \n", 1);
    if (end == std::string_view::npos || text[end] != '>') return {};
    return text.substr(0, end + 1);
}

std::optional<uint32_t> ColourOf(std::string_view mark) {
    constexpr std::string_view OPENING = "<color=#";
    // The seven are six digits and the ">": "<color=#FF8000>" has 8 + 7 = 15 characters and gives
    // 0xFF8000.
    if (!mark.starts_with(OPENING) || mark.size() != OPENING.size() + 7) return std::nullopt;
    uint32_t rgb = 0;
    const char* digits = mark.data() + OPENING.size();
    const auto [end, error] = std::from_chars(digits, digits + 6, rgb, 16);
    // The parse stops without an error at the first character that is no hex digit, so "12G456" is
    // turned away only by the check of where it ended.
    if (error != std::errc() || end != digits + 6) return std::nullopt;
    return rgb;
}

}  // namespace

std::vector<RichRun> SplitRichText(std::string_view text) {
    std::vector<RichRun> runs;
    // The default at the bottom is never popped, so back() is always valid and a surplus
    // "</color>" is dropped without effect.
    std::vector<std::optional<uint32_t>> colours{std::nullopt};
    bool isLineStart = true;
    const auto add = [&](std::string_view part) {
        if (part.empty()) return;
        runs.push_back({part, colours.back(), isLineStart});
        isLineStart = false;
    };
    std::size_t plain = 0;  // Where the text that is not yet in a run begins.
    std::size_t at = 0;
    while ((at = text.find_first_of("<\n", at)) != std::string_view::npos) {
        if (text[at] == '\n') {
            add(text.substr(plain, at - plain));
            // Still at the line's start, so nothing was added for it: "a\n\nb" gives "a", "" and
            // "b".
            if (isLineStart) runs.push_back({text.substr(at, 0), colours.back(), true});
            isLineStart = true;
            plain = ++at;
            continue;
        }
        const std::string_view mark = MarkAt(text.substr(at));
        const std::optional<uint32_t> colour = ColourOf(mark);
        const bool isKnown = colour || mark == "</color>" || mark.starts_with("<size=") || mark == "</size>";
        if (!isKnown) {
            ++at;  // Text, "<" and all.
            continue;
        }
        add(text.substr(plain, at - plain));
        if (colour) {
            colours.push_back(colour);
        } else if (mark == "</color>" && colours.size() > 1) {
            colours.pop_back();
        }
        at += mark.size();
        plain = at;
    }
    add(text.substr(plain));
    return runs;
}

}  // namespace quillby::panels
