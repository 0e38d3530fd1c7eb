#include "tools/panels/rich_text.h"

#include <gtest/gtest.h>

namespace quillby::panels {
namespace {

constexpr uint32_t GREEN = 0x009900, RED = 0xDD0000;

TEST(RichText, SplitsAtColourMarksAndLines) {
    const struct {
        std::string_view text;
        std::vector<RichRun> runs;
    } cases[] = {
        {"plain", {{"plain", std::nullopt, true}}},
        {" Running: <color=#009900>True</color> |",
         {{" Running: ", std::nullopt, true}, {"True", GREEN, false}, {" |", std::nullopt, false}}},
        // A "<" that begins no mark is text, and leaves the colour as it was.
        {"<color=#DD0000> saga-progress < 36 </color>", {{" saga-progress < 36 ", RED, true}}},
        {"a <b> c", {{"a <b> c", std::nullopt, true}}},
        {"1.0  <size=25>(today)</size>", {{"1.0  ", std::nullopt, true}, {"(today)", std::nullopt, false}}},
        {"<color=#DD0000>x<color=#009900>y</color>z</color>",
         {{"x", RED, true}, {"y", GREEN, false}, {"z", RED, false}}},
        {"Day: 3 \n\nUnclaimed",
         {{"Day: 3 ", std::nullopt, true}, {"", std::nullopt, true}, {"Unclaimed", std::nullopt, true}}},
        // A mark left open, a stray closing one and a colour that is not one.
        {"<color=#DD0000>open", {{"open", RED, true}}},
        {"</color>x", {{"x", std::nullopt, true}}},
        {"<color=#GG0000>x", {{"<color=#GG0000>x", std::nullopt, true}}},
        {"x <", {{"x <", std::nullopt, true}}},
    };
    for (const auto& [text, runs] : cases) EXPECT_EQ(SplitRichText(text), runs) << text;
}

}  // namespace
}  // namespace quillby::panels
