#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quillby::panels {

// A stretch of a text with colour marks ("<color=#RRGGBB>" to "</color>", nested) in one colour: none for the
// default. Size marks are left out, and a "<" that begins no mark is text.
struct RichRun {
    std::string_view text;
    std::optional<uint32_t> colour;
    bool startsLine = false;

    bool operator==(const RichRun&) const = default;
};

// Every run with some text, in order; an empty line is a run with no text that starts a line.
std::vector<RichRun> SplitRichText(std::string_view text);

}  // namespace quillby::panels
