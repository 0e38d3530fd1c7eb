/*
 * Turns numbers, amounts, sizes and time spans into label text. Grouped and abbreviated numbers go
 * through Write with a formatter of the current Culture, which is looked up by locale name at each
 * call, so a change of language shows in the next text. The styled countdowns hand their patterns
 * to Countdown, which takes its figures from SpanParts. FormatInitialCountdownHMS and
 * FormatCountdownDecimals build their texts themselves.
 */
#include "framework/util/formatting.h"

#include <fmt/format.h>
#include <unicode/numberformatter.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>

#include "base/text.h"

namespace quillby::korvel::Formatting {
namespace {

constexpr std::int64_t THOUSAND = 1'000;
constexpr std::int64_t MILLION = 1'000'000;
constexpr std::int64_t BILLION = 1'000'000'000;

std::function<std::string()> localeProvider;

// The ways in which one language writes numbers. They are slow to set up, so they are kept.
struct Culture {
    icu::number::LocalizedNumberFormatter grouped;
    icu::number::LocalizedNumberFormatter general;
    icu::number::LocalizedNumberFormatter oneDecimal;
};

Culture MakeCulture(const std::string& name) {
    using namespace icu::number;
    // The game's number fonts have Latin digits only.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(name.c_str());
    locale.setKeywordValue("numbers", "latn", status);
    // Each setter returns a new formatter and leaves `plain` as it was, so all three can start
    // from it.
    const LocalizedNumberFormatter plain = NumberFormatter::withLocale(locale).grouping(UNUM_GROUPING_OFF);
    // ON_ALIGNED also separates four-digit numbers in languages such as Spanish, which would
    // normally leave them whole. Unlimited precision lifts ICU's default of at most six decimals.
    // Half-up makes 1.25 "1.3", where ICU's default of half to even gives "1.2".
    return {.grouped = plain.grouping(UNUM_GROUPING_ON_ALIGNED),
            .general = plain.precision(Precision::unlimited()),
            .oneDecimal = plain.precision(Precision::fixedFraction(1)).roundingMode(UNUM_ROUND_HALFUP)};
}

const Culture& CurrentCulture() {
    static std::map<std::string, Culture> cultures;
    const std::string name = CurrentCultureName();
    auto found = cultures.find(name);
    if (found == cultures.end()) found = cultures.emplace(name, MakeCulture(name)).first;
    // A std::map does not move its entries, so references handed out earlier outlast later
    // additions.
    return found->second;
}

template <class Number>
std::string Write(const icu::number::LocalizedNumberFormatter& formatter, Number number) {
    UErrorCode status = U_ZERO_ERROR;
    const auto formatted =
        std::is_integral_v<Number> ? formatter.formatInt(number, status) : formatter.formatDouble(number, status);
    std::string text;
    return formatted.toString(status).toUTF8String(text);
}

std::string WithIcon(std::string_view icon, std::int64_t amount, int spacesBetween) {
    // The empty text, padded to a width of `spacesBetween`, makes the gap. fmt throws on a
    // negative width, hence the lower bound of 0.
    return fmt::format("{}{:{}}{}", icon, "", std::max(spacesBetween, 0), FormatNumber(amount));
}

// Cuts by integer division before floating point comes in, so nothing is rounded up: 1,234,567 in
// millions with 2 decimals is 1,234,567 / 10,000 = 123, then 123 / 100 = 1.23. Negative numbers
// are cut towards zero. When too many decimals bring the divisor down to 0, the result is 0.
double FloorRoundNumber(std::int64_t number, std::int64_t divisor, int decimals) {
    double factor = 1;
    for (int place = 0; place < decimals; ++place) {
        divisor /= 10;
        factor *= 10;
    }
    return divisor == 0 ? 0 : static_cast<double>(number / divisor) / factor;
}

// A span that has run out, as a deadline read a moment late gives, is none left.
struct SpanParts {
    explicit SpanParts(TimeSpan span)
        : totalSeconds(std::max<std::int64_t>(static_cast<std::int64_t>(span.TotalSeconds()), 0)) {}

    // Must stay the first member, as the initialisers below run in order of declaration and build
    // on it. 93,900 s gives 1,565 minutes or 26 hours in total, split into 1 day, 2 hours and 5
    // minutes.
    std::int64_t totalSeconds;
    std::int64_t totalMinutes = totalSeconds / 60;
    std::int64_t totalHours = totalMinutes / 60;
    std::int64_t days = totalHours / 24;
    std::int64_t hours = totalHours % 24;
    std::int64_t minutes = totalMinutes % 60;
    std::int64_t seconds = totalSeconds % 60;
};

// A countdown style has one pattern for each magnitude.
struct CountdownStyle {
    // Null when the style shows no days; the total hours, `{H}`, then run on past 24.
    const char* fromADay;
    const char* fromAnHour;
    const char* fromAMinute;
    const char* belowAMinute;
};

std::string Countdown(const CountdownStyle& style, TimeSpan span, bool showIcon) {
    const SpanParts time(span);
    // The tests go from small to large, so the last one that holds decides. The pattern is known
    // only at run time, hence fmt::runtime; arguments that it does not name are ignored.
    const char* pattern = style.belowAMinute;
    if (time.totalMinutes >= 1) pattern = style.fromAMinute;
    if (time.totalHours >= 1) pattern = style.fromAnHour;
    if (time.days >= 1 && style.fromADay) pattern = style.fromADay;
    return std::string(showIcon ? CLOCK : "") + fmt::format(fmt::runtime(pattern), fmt::arg("D", time.days),
                                                            fmt::arg("H", time.totalHours), fmt::arg("h", time.hours),
                                                            fmt::arg("m", time.minutes), fmt::arg("s", time.seconds));
}

// At most one decimal, and no zero before the point or after it (".5"); a value that rounds to none is still "0", and
// one below zero keeps its sign.
std::string Tenths(double value) {
    const long long tenths = std::llround(value * 10);
    if (tenths == 0) return "0";
    const long long whole = std::abs(tenths / 10), tenth = std::abs(tenths % 10);
    // The sign comes from `tenths`, since a whole part of 0 cannot carry it: -0.5 gives "-.5".
    return (tenths < 0 ? "-" : "") + (whole != 0 ? std::to_string(whole) : "") +
           (tenth != 0 ? fmt::format(".{}", tenth) : "");
}

}  // namespace

void SetLocaleProvider(std::function<std::string()> provider) {
    localeProvider = std::move(provider);
}

std::string CurrentCultureName() {
    const std::string name = localeProvider ? localeProvider() : "";
    // An empty name falls back too, as does "en-EN", which is no real locale.
    return name.empty() || name == "en-EN" ? "en-US" : name;
}

std::string FormatNumber(std::int64_t number) {
    return Write(CurrentCulture().grouped, number);
}
std::string FormatScore(std::int64_t score) {
    return FormatNumber(score);
}
std::string FormatCoinsWithIcon(std::int64_t amount, int spacesBetween) {
    return WithIcon(COIN, amount, spacesBetween);
}
std::string FormatGemsWithIcon(std::int64_t amount, int spacesBetween) {
    return WithIcon(GEM, amount, spacesBetween);
}

std::string FormatVipPointsWithIcon(std::int64_t amount, int spacesBetween) {
    return WithIcon(VIP, amount, spacesBetween);
}

std::string FormatConsumableWithIcon(std::string_view type, std::int64_t amount, int spacesBetween) {
    if (type == "Coins") return FormatCoinsWithIcon(amount, spacesBetween);
    if (type == "XP") return FormatVipPointsWithIcon(amount, spacesBetween);
    return FormatScore(amount);
}

std::string AbbreviateNumber(std::int64_t number, int decimals, bool useShortThousands) {
    // Testing both signs avoids negating the number, which would overflow for the lowest int64.
    const auto reaches = [&](std::int64_t limit) { return number >= limit || number <= -limit; };
    const auto inUnitsOf = [&](std::int64_t divisor) {
        // This formatter writes no separators and no trailing zeros: 1,200,000 with 2 decimals
        // gives "1.2M".
        return Write(CurrentCulture().general, FloorRoundNumber(number, divisor, decimals));
    };
    if (reaches(BILLION)) return inUnitsOf(BILLION) + "B";
    if (reaches(MILLION)) return inUnitsOf(MILLION) + "M";
    // Without short thousands, 9,999 is still written in full and 10,000 becomes "10k".
    if (reaches(useShortThousands ? THOUSAND : 10 * THOUSAND)) return inUnitsOf(THOUSAND) + "k";
    return FormatNumber(number);
}

std::string AbbreviateCoinsWithIcon(std::int64_t amount, int decimals) {
    return std::string(COIN) + AbbreviateNumber(amount, decimals);
}

std::string AbbreviateConsumableWithIcon(std::string_view type, std::int64_t amount, int decimals) {
    return type == "Coins" ? AbbreviateCoinsWithIcon(amount, decimals) : AbbreviateNumber(amount, decimals);
}

std::string FormatCardMultiplier(std::int64_t multiplier) {
    return multiplier <= 100 ? "0" : fmt::format("+{}", multiplier - 100);
}

std::string FormatId(int id) {
    // 12,005 splits into 12 and 5. The widths are minimums, so 1,234,567 gives "1234_567".
    return fmt::format("{:03}_{:03}", id / 1000, id % 1000);
}

std::string FormatDownloadSize(std::int64_t bytes) {
    constexpr std::int64_t KILOBYTE = 1024;
    constexpr std::int64_t MEGABYTE = KILOBYTE * KILOBYTE;
    if (bytes >= MEGABYTE) return Write(CurrentCulture().oneDecimal, static_cast<float>(bytes) / MEGABYTE) + " MB";
    // Integer division cuts here, so 2,047 bytes are "1 KB"; only megabytes get a decimal.
    return bytes >= KILOBYTE ? fmt::format("{} KB", bytes / KILOBYTE) : fmt::format("{} B", bytes);
}

std::string FormatCountdownHMS(TimeSpan span, bool showIcon) {
    return Countdown({"{D}d{h}h{m:02}m", "{H}h{m:02}m{s:02}s", "{m}m{s:02}s", "{s}s"}, span, showIcon);
}

std::string FormatCountdownHMSMedium(TimeSpan span, bool showIcon) {
    return Countdown({"{D}d{h}h", "{H}h{m:02}m", "{m}m{s:02}s", "{s}s"}, span, showIcon);
}

std::string FormatCountdownHMSShort(TimeSpan span, bool showIcon) {
    return Countdown({nullptr, "{H}h", "{m}m", "{s}s"}, span, showIcon);
}

std::string FormatCountdown(TimeSpan span, bool showIcon) {
    return Countdown({nullptr, "{H}:{m:02}:{s:02}", "{m}:{s:02}", "{m}:{s:02}"}, span, showIcon);
}

std::string FormatCountdownShort(TimeSpan span, bool showIcon) {
    return Countdown({nullptr, "{H}h", "{m}:{s:02}", "{m}:{s:02}"}, span, showIcon);
}

std::string FormatCountdownBooster(TimeSpan span, bool showIcon) {
    return Countdown({nullptr, "{H}:{m:02}:{s:02}", "{m}:{s:02}", "{s}"}, span, showIcon);
}

std::string FormatCountdownTournamentTime(TimeSpan span, bool showIcon) {
    return Countdown({nullptr, "{H}h{m:02}m", "{m}m{s:02}s", "{s} s"}, span, showIcon);
}

std::string FormatCountdownTournamentTimeWithSpace(TimeSpan span, bool showIcon) {
    return Countdown({nullptr, "{H}h {m:02}m", "{m}m {s:02}s", "{s} s"}, span, showIcon);
}

// Parts that are 0 are left out, so 3,605 s gives "1h5s". Minutes are written with " min" only
// when they stand alone: 1,800 s gives "30 min", but 90 s gives "1m30s". Below one second the text
// is empty except for the icon.
std::string FormatInitialCountdownHMS(TimeSpan span, bool showIcon) {
    const SpanParts time(span);
    std::string text(showIcon ? CLOCK : "");
    if (time.totalHours >= 1) text += fmt::format("{}h", time.totalHours);
    if (time.minutes > 0)
        text += fmt::format("{}{}", time.minutes, time.totalHours == 0 && time.seconds == 0 ? " min" : "m");
    if (time.seconds > 0) text += fmt::format("{}s", time.seconds);
    return text;
}

std::string FormatDuration(int seconds, bool showIcon) {
    return FormatInitialCountdownHMS(TimeSpan::FromSeconds(seconds), showIcon);
}

std::string FormatCountdownDecimals(TimeSpan span) {
    const double seconds = span.TotalSeconds();
    // Fractions and negative spans are kept here, and the latter end in the seconds branch: 5,400
    // s gives "1.5 h", -2.5 s gives "-2.5 s".
    if (seconds >= 3600) return Tenths(seconds / 3600) + " h";
    return seconds >= 60 ? Tenths(seconds / 60) + " min" : Tenths(seconds) + " s";
}

std::string FormatKeyWords(const std::string& text, std::string_view font, std::string_view material) {
    // Compiled once, at the first call. At least one character must stand between the brackets, so
    // "[]" is no key word.
    static const std::regex keyWord(R"(\[([^\]]+)\])");
    std::string result;
    auto copied = text.begin();
    // `copied` marks how far the text has been taken over; the part after the last match follows
    // below the loop.
    for (std::sregex_iterator match(text.begin(), text.end(), keyWord), end; match != end; ++match) {
        result.append(copied, (*match)[0].first);
        result += fmt::format(R"(<font="{}" material="{}">{}</font>)", font, material, match->str(1));
        copied = (*match)[0].second;
    }
    result.append(copied, text.end());
    return ReplaceAll(ReplaceAll(result, "[[", "["), "]]", "]");
}

}  // namespace quillby::korvel::Formatting
