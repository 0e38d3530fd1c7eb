/*
 * Checks the small helpers for text, time, paths, queues, pixels and screenshots, mostly by
 * comparing results with literal values. The formatting tests share one locale provider, so a test
 * that sets it must clear it again before it ends. The screenshot test alone needs the framework's
 * fixture, as its files are written while frames run.
 */
#include "framework/util/date_time_utils.h"
#include "framework/util/formatting.h"
#include "framework/util/path_utils.h"
#include "framework/util/pixel_filters.h"
#include "framework/util/priority_queue.h"
#include "framework/util/screenshot.h"
#include "framework/util/text_pattern.h"
#include "tests/framework/framework_test.h"

namespace quillby::korvel {
namespace {

using namespace Formatting;
using namespace TextureExtensions;

// The texts are made while the list is built, before this runs, so a locale has to be set before
// the call.
void ExpectTexts(std::initializer_list<std::pair<std::string, std::string>> cases) {
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

// Cutting keeps a player from seeing more than they have: 1,999,999 gives 1.99M, not 2M. INT64_MIN
// is included because its magnitude does not fit an int64_t, so simply negating it would overflow.
// The size 1,048,575 is one byte short of a megabyte and so stays in KB.
TEST(Formatting, AmountsAreGroupedAndCutButNeverRoundedUp) {
    ExpectTexts({
        {AbbreviateNumber(1'999'999, 2), "1.99M"},
        {AbbreviateNumber(-1'234'567, 1), "-1.2M"},
        {AbbreviateNumber(999'999, 1), "999.9k"},
        {AbbreviateNumber(9'999, 2), "9,999"},
        {AbbreviateNumber(1'000, 2, true), "1k"},
        {AbbreviateNumber(INT64_MIN, 0), "-9223372036B"},
        {FormatConsumableWithIcon("Coins", 1200, 2), std::string(COIN) + "  1,200"},
        {FormatConsumableWithIcon("Energy", 5, 2), "5"},
        {FormatId(12005), "012_005"},
        {FormatDownloadSize(1'048'575), "1023 KB"},
        {FormatDownloadSize(1'572'864), "1.5 MB"},
    });
    SetLocaleProvider([] { return "es-ES"; });
    ExpectTexts({{FormatNumber(1234), "1.234"}, {AbbreviateNumber(15'999, 1), "15,9k"}});
    SetLocaleProvider({});
}

TEST(Formatting, EachCountdownStyleChangesWithTheMagnitude) {
    // Each text joins the results for the five times below. The first, 93,900 s, is 1 day, 2 hours
    // and 5 minutes, or 26 hours and 5 minutes in the styles without days.
    const std::pair<std::string (*)(TimeSpan, bool), const char*> cases[] = {
        {FormatCountdownHMS, "1d2h05m|1h00m00s|1m15s|9s|0s|"},
        {FormatCountdownHMSMedium, "1d2h|1h00m|1m15s|9s|0s|"},
        {FormatCountdownHMSShort, "26h|1h|1m|9s|0s|"},
        {FormatCountdown, "26:05:00|1:00:00|1:15|0:09|0:00|"},
        {FormatCountdownShort, "26h|1h|1:15|0:09|0:00|"},
        {FormatCountdownBooster, "26:05:00|1:00:00|1:15|9|0|"},
        {FormatCountdownTournamentTime, "26h05m|1h00m|1m15s|9 s|0 s|"},
        {FormatCountdownTournamentTimeWithSpace, "26h 05m|1h 00m|1m 15s|9 s|0 s|"},
        {FormatInitialCountdownHMS, "26h5m|1h|1m15s|9s||"},
    };
    for (const auto& [format, expected] : cases) {
        std::string texts;
        // A time left that has run out, as a deadline read a moment late gives, is none left.
        for (const double seconds : {93'900.0, 3600.0, 75.0, 9.9, -75.0})
            texts += format(TimeSpan::FromSeconds(seconds), false) + '|';
        // The bar after each result keeps an empty one visible: the last style gives nothing for a
        // time that has run out, hence its double bar.
        EXPECT_EQ(texts, expected);
    }
    // Unlike the styles above, FormatCountdownDecimals keeps the sign of a negative time, and it
    // drops the zero before the decimal point.
    ExpectTexts({
        {FormatDuration(1800, true), std::string(CLOCK) + "30 min"},
        {FormatCountdownDecimals(TimeSpan::FromMinutes(90)), "1.5 h"},
        {FormatCountdownDecimals(TimeSpan::FromMinutes(30)), "30 min"},
        {FormatCountdownDecimals(TimeSpan::FromSeconds(0.5)), ".5 s"},
        {FormatCountdownDecimals(TimeSpan::FromSeconds(-0.5)), "-.5 s"},
        {FormatCountdownDecimals(TimeSpan()), "0 s"},
    });
}

// Single brackets mark a key word, and neighbouring ones are wrapped separately. Doubled brackets
// stand for one literal bracket.
TEST(Formatting, KeyWordsGetTheirFont) {
    const auto tagged = [](const char* word) { return fmt::format(R"(<font="f" material="m">{}</font>)", word); };
    ExpectTexts({
        {FormatKeyWords("the [knife] and [rope][!]", "f", "m"),
         "the " + tagged("knife") + " and " + tagged("rope") + tagged("!")},
        {FormatKeyWords("a ]] b [[ c", "f", "m"), "a ] b [ c"},
    });
}

TEST(TextPattern, SearchesAnywhereAndGivesEachGroup) {
    // The first entry of a result is the whole match, without the text before it, and the captured
    // groups follow. The chapter part is optional, but the underscore and the language are not, so
    // localization.json finds nothing.
    const TextPattern localization(R"(localization(?:_chapter(\d+))?_([^.]+)\.json)");
    const struct {
        const char* text;
        std::optional<std::vector<std::string>> groups;
    } cases[] = {
        {"vantor_localization_chapter3_de.json", {{"localization_chapter3_de.json", "3", "de"}}},
        {"localization_en.json", {{"localization_en.json", "", "en"}}},  // a group that took no part is empty
        {"localization.json", std::nullopt},
    };
    for (const auto& [text, groups] : cases) EXPECT_EQ(localization.Search(text), groups) << text;
    EXPECT_TRUE(TextPattern("^[A-Z][a-z]+$").Found("Easy"));
    EXPECT_FALSE(TextPattern("^[A-Z][a-z]+$").Found("easy"));
    // A malformed pattern is refused when it is built, before any search.
    EXPECT_THROW(TextPattern("(unclosed"), TextPattern::Error);
}

TEST(PriorityQueue, OrdersByPriorityAndThenByArrival) {
    PriorityQueue<std::string> queue;
    // B, X and C share a priority, so taking X out from between them shows that removal keeps the
    // order of arrival. Lower numbers come first.
    for (const auto& [item, priority] : {std::pair{"D", 5}, {"B", 1}, {"X", 1}, {"C", 1}, {"A", 0}})
        queue.Add(item, priority);
    EXPECT_TRUE(queue.Remove("X"));
    std::string order;
    // Five removals for four items: the last one meets an empty queue and must add nothing to the
    // text.
    for (int count = 0; count < 5; ++count) order += queue.Remove();
    EXPECT_EQ(order, "ABCD");
}

TEST(SmallUtilities, RoundHalvesToEvenAndUseForwardSlashes) {
    // A millisecond has 10,000 ticks, so 5,000 and 15,000 are exact halves and go to the even 0
    // and 2, while 5,001 is just past a half and gives 1.
    const auto millis = [](int64_t ticks) {
        return DateTimeUtils::ToMillisSinceEpoch(DateTime::UnixEpoch() + TimeSpan::FromTicks(ticks));
    };
    EXPECT_THAT((std::vector{millis(5'000), millis(15'000), millis(5'001), millis(-15'000)}), ElementsAre(0, 2, 1, -2));
    // The path is cut at the first Assets folder; a later folder of that name stays.
    EXPECT_EQ(PathUtils::GetRelativePath(R"(C:\game\Assets\a/Assets/b)"), "Assets/a/Assets/b");
}

TEST(PixelFilters, TheBlurSpreadsEvenlyKeepsFlatColourAndTakesAnyRadius) {
    // Three box blurs in a row approximate a Gaussian. Their widths are odd so that each box has a
    // centre pixel, and their variances, (w * w - 1) / 12 each, add up to about the square of the
    // radius: 4 + 4 + 6.7 for 16.
    EXPECT_THAT(GetBoxesForGauss(4, 3), ElementsAre(7, 7, 9));
    EXPECT_THAT(GetBoxesForGauss(1, 3), ElementsAre(1, 1, 3));

    Bitmap dot(5, 5);
    dot.At(2, 2).r = 90;
    // The red of 90 spreads over 3 by 3 pixels, leaving 10 in each, corners included, and nothing
    // two pixels away.
    for (const Bitmap& blurred : {ResampleAndBlurPixels(dot, 5, 5, 1), BlurPixels(dot, 1)}) {
        EXPECT_EQ(blurred.At(1, 3), (Pixel{10, 0, 0, 255}));
        EXPECT_EQ(blurred.At(0, 2).r, 0);
    }
    // Radius 0 leaves the pixel as it was, alpha 0 included, whereas a blur makes the result
    // opaque.
    EXPECT_EQ(ResampleAndBlurPixels(dot, 5, 5, 0).At(2, 2), (Pixel{90, 0, 0, 0}));
    // A radius far larger than the picture must neither read outside it nor darken its edges.
    EXPECT_EQ(ResampleAndBlurPixels(Bitmap(3, 2, {9, 8, 7, 6}), 8, 4, 20).At(7, 3), (Pixel{9, 8, 7, 255}));
}

TEST(PixelFilters, ResamplingAndCroppingPickTheRightPixels) {
    // Red rises by 4 per pixel, row by row, up to 124, so it fits a byte and identifies its pixel.
    Bitmap ramp(8, 4);
    for (int index = 0; Pixel & pixel : ramp.Pixels()) pixel.r = static_cast<uint8_t>(4 * index++);
    // 98 is no multiple of 4, so it can only come from blending neighbours, not from picking one.
    EXPECT_EQ(ResamplePixels(ramp, 2, 2).At(1, 1).r, 98);
    // The middle 4 by 4 square begins at x = 2. Halved in size, its pixel (1, 1) comes from x = 2
    // + 2 and y = 2.
    EXPECT_EQ(CropToSquarePixels(ramp, 2).At(1, 1), ramp.At(4, 2));
}

using Screenshots = FrameworkTest;

TEST_F(Screenshots, TheNameDecidesTheFormat) {
    const auto camera = Add<Screenshot>();
    // The capitals are deliberate: the ending must be recognised whatever its case.
    camera->Save(DataFolder() / "shot.JPG");
    camera->Save(DataFolder() / "shot.png");
    Step(2);
    // The leading bytes show the real format, as JPEG and PNG files each begin with a fixed
    // signature.
    EXPECT_THAT(ReadFile(DataFolder() / "shot.JPG"), StartsWith("\xff\xd8"));
    EXPECT_THAT(ReadFile(DataFolder() / "shot.png"), StartsWith("\x89PNG"));
}

}  // namespace
}  // namespace quillby::korvel
