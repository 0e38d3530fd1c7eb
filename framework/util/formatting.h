#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/time.h"

// Numbers, amounts and time spans as labels show them. Separators follow the player's language; countdowns do not.
namespace quillby::korvel::Formatting {

inline constexpr std::string_view GEM = R"(<sprite="richtext_ui" name="gem">)";
inline constexpr std::string_view COIN = R"(<sprite="richtext_ui" name="coin">)";
inline constexpr std::string_view VIP = R"(<sprite="richtext_ui" name="vip">)";
inline constexpr std::string_view CLOCK = R"(<sprite="richtext_ui" name="clock">)";

// The game says here which locale is current ("de-DE"). Without a provider it is "en-US".
void SetLocaleProvider(std::function<std::string()> provider);
std::string CurrentCultureName();

std::string FormatNumber(std::int64_t number);  // 1,234,567
std::string FormatScore(std::int64_t score);
std::string FormatCoinsWithIcon(std::int64_t amount, int spacesBetween = 0);
std::string FormatGemsWithIcon(std::int64_t amount, int spacesBetween = 0);
std::string FormatVipPointsWithIcon(std::int64_t amount, int spacesBetween = 0);
std::string FormatConsumableWithIcon(std::string_view type, std::int64_t amount, int spacesBetween = 0);

template <class Balance>
    requires requires(const Balance& balance) { balance.amount; }
std::string FormatConsumableWithIcon(const Balance& balance, int spacesBetween = 0) {
    return FormatConsumableWithIcon(balance.type, balance.amount, spacesBetween);
}

// 1.23M: cut, never rounded up.
std::string AbbreviateNumber(std::int64_t number, int decimals, bool useShortThousands = false);
std::string AbbreviateCoinsWithIcon(std::int64_t amount, int decimals);
std::string AbbreviateConsumableWithIcon(std::string_view type, std::int64_t amount, int decimals);

std::string FormatCardMultiplier(std::int64_t multiplier);  // 150 gives +50
std::string FormatId(int id);                               // 012_005
std::string FormatDownloadSize(std::int64_t bytes);         // 1.5 MB

// Shown for 26 h 5 min, 75 s and 9 s.
std::string FormatCountdownHMS(TimeSpan span, bool showIcon = false);                      // 1d2h05m   1m15s   9s
std::string FormatCountdownHMSMedium(TimeSpan span, bool showIcon = false);                // 1d2h      1m15s   9s
std::string FormatCountdownHMSShort(TimeSpan span, bool showIcon = false);                 // 26h       1m      9s
std::string FormatCountdown(TimeSpan span, bool showIcon = false);                         // 26:05:00  1:15    0:09
std::string FormatCountdownShort(TimeSpan span, bool showIcon = false);                    // 26h       1:15    0:09
std::string FormatCountdownBooster(TimeSpan span, bool showIcon = false);                  // 26:05:00  1:15    9
std::string FormatCountdownTournamentTime(TimeSpan span, bool showIcon = false);           // 26h05m    1m15s   9 s
std::string FormatCountdownTournamentTimeWithSpace(TimeSpan span, bool showIcon = false);  // 26h 05m   1m 15s  9 s

std::string FormatInitialCountdownHMS(TimeSpan span, bool showIcon = false);  // 1h30m, 30 min
std::string FormatDuration(int seconds, bool showIcon = false);
std::string FormatCountdownDecimals(TimeSpan span);  // 1.5 h

// Sets every [key word] in the given font. Doubled brackets stand for plain ones.
std::string FormatKeyWords(const std::string& text, std::string_view font, std::string_view material);

}  // namespace quillby::korvel::Formatting
