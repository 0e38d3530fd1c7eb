/*
 * Converts between DateTime values and Unix milliseconds, and writes dates as zero-padded text.
 */
#include "framework/util/date_time_utils.h"

namespace quillby::korvel::DateTimeUtils {

DateTime FromMillisSinceEpoch(std::int64_t timeStamp) {
    return DateTime::FromUnixMilliseconds(timeStamp);
}

std::int64_t ToMillisSinceEpoch(DateTime dateTime) {
    constexpr std::int64_t HALF = TimeSpan::TICKS_PER_MILLISECOND / 2;
    const std::int64_t whole = dateTime.UnixMilliseconds();
    const std::int64_t rest = dateTime.Ticks() % TimeSpan::TICKS_PER_MILLISECOND;
    // Past the half the whole milliseconds go up; exactly at the half only odd ones do, so 1.5 ms
    // gives 2 and 2.5 ms stays 2.
    const bool roundsUp = rest > HALF || (rest == HALF && whole % 2 != 0);
    return roundsUp ? whole + 1 : whole;
}

std::string ToDateString(DateTime dateTime) {
    const DateTime::Parts parts = dateTime.ToParts();
    return fmt::format("{:04}-{:02}-{:02}", parts.year, parts.month, parts.day);
}

}  // namespace quillby::korvel::DateTimeUtils
