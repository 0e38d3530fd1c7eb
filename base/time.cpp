/*
 * Implements saturating spans, instants and their conversions to calendar parts, ISO 8601 text,
 * Unix milliseconds and JSON. Span arithmetic goes through Saturated, while instants are made
 * through DateTime::FromTicks, whose clamp keeps them between 0 and MAX_TICKS; the divisions below
 * count on ticks not being negative. Parse scans into Parts, checks the calendar day and only then
 * calls FromParts. The codecs build on Parse, ToString and the Unix conversions.
 */
#include "base/time.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "base/text.h"

namespace quillby {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days FIRST_DAY = chrono::year(1) / 1 / 1;
// FIRST_DAY lies 719162 days before 1970, so its count is negative and is negated here.
constexpr int64_t EPOCH_TICKS = -FIRST_DAY.time_since_epoch().count() * TimeSpan::TICKS_PER_DAY;
// The last tick before year 10000 begins.
constexpr int64_t MAX_TICKS =
    (chrono::sys_days(chrono::year(10000) / 1 / 1) - FIRST_DAY).count() * TimeSpan::TICKS_PER_DAY - 1;

// The sum, difference or product of two 64-bit values fits in 128 bits, so clamping afterwards is
// enough.
TimeSpan Saturated(__int128 ticks) {
    return TimeSpan::FromTicks(static_cast<int64_t>(std::clamp<__int128>(ticks, INT64_MIN, INT64_MAX)));
}

chrono::year_month_day DayOf(const DateTime::Parts& parts) {
    return chrono::year(parts.year) / parts.month / parts.day;
}

// Walks through an ISO 8601 text; once anything is amiss, Finished stays false.
class IsoScanner {
public:
    explicit IsoScanner(std::string_view text) : m_rest(text) {}

    bool Finished() const { return m_valid && m_rest.empty(); }

    // A miss consumes nothing and does not spoil the scan, so this suits optional parts;
    // NumberAfter makes the separator compulsory.
    bool Accept(char expected) {
        if (!m_rest.starts_with(expected)) return false;
        m_rest.remove_prefix(1);
        return true;
    }

    // Takes exactly `digits` digits. After a failure it stops consuming, and the value means
    // nothing; callers check Finished once at the end. Only the upper limit is tested, so a month
    // of 0 gets through to the calendar check in Parse.
    int Number(size_t digits, int limit) {
        int value = 0;
        for (size_t count = 0; count < digits; ++count) {
            m_valid &= AtDigit();
            if (m_valid) value = value * 10 + TakeDigit();
        }
        m_valid &= value <= limit;
        return value;
    }

    int NumberAfter(char separator, int limit) {
        m_valid &= Accept(separator);
        return Number(2, limit);
    }

    TimeSpan Fraction() {
        int64_t ticks = 0;
        // The unit starts at 1,000,000 ticks and reaches 0 after seven digits, so further digits
        // are consumed without effect: ".123456789" gives 1,234,567 ticks.
        for (int64_t unit = TimeSpan::TICKS_PER_SECOND / 10; AtDigit(); unit /= 10) ticks += unit * TakeDigit();
        return TimeSpan::FromTicks(ticks);
    }

    TimeSpan ZoneOffset() {
        const int sign = Accept('+') ? 1 : Accept('-') ? -1 : 0;
        if (sign == 0) {
            Accept('Z');
            return {};
        }
        // "+05:30" and "+0530" both give 330 minutes. The minutes are compulsory, so "+05" fails
        // the scan.
        const int hours = Number(2, 23);
        Accept(':');
        return TimeSpan::FromMinutes(sign * (hours * 60 + Number(2, 59)));
    }

private:
    bool AtDigit() const { return !m_rest.empty() && m_rest[0] >= '0' && m_rest[0] <= '9'; }

    // Call only when AtDigit is true, since this reads the first character unchecked.
    int TakeDigit() {
        const int digit = m_rest[0] - '0';
        m_rest.remove_prefix(1);
        return digit;
    }

    std::string_view m_rest;
    bool m_valid = true;
};

class DeviceClock final : public IClock {
public:
    DateTime UtcNow() const override {
        const chrono::nanoseconds sinceEpoch = chrono::system_clock::now().time_since_epoch();
        return DateTime::FromTicks(EPOCH_TICKS + sinceEpoch.count() / 100);
    }

    TimeSpan UtcOffset() const override {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // tm_gmtoff is in seconds east of UTC and includes any daylight saving time in force now.
        return TimeSpan::FromSeconds(static_cast<double>(local.tm_gmtoff));
    }
};

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    if (std::isnan(milliseconds)) return {};
    // The clamp keeps llround within its range, infinities included. The multiplication then
    // saturates, so 1e18 ms becomes the longest span.
    return FromTicks(TICKS_PER_MILLISECOND) * std::llround(std::clamp(milliseconds, -1e18, 1e18));
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return Saturated(__int128{m_ticks} + other.m_ticks);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return Saturated(__int128{m_ticks} - other.m_ticks);
}

TimeSpan TimeSpan::operator*(int64_t factor) const {
    return Saturated(__int128{m_ticks} * factor);
}

DateTime DateTime::FromTicks(int64_t ticks) {
    DateTime instant;
    instant.m_ticks = std::clamp<int64_t>(ticks, 0, MAX_TICKS);
    return instant;
}

DateTime DateTime::FromParts(const Parts& parts) {
    // The month must be from 1 to 12, or the conversion to days is unspecified. January 2 of year
    // 1 gives 1 day.
    const int64_t days = (chrono::sys_days(DayOf(parts)) - FIRST_DAY).count();
    const double seconds = parts.hour * 3600.0 + parts.minute * 60.0 + parts.second + parts.millisecond / 1000.0;
    return DateTime() + TimeSpan::FromTicks(TimeSpan::TICKS_PER_DAY) * days + TimeSpan::FromSeconds(seconds);
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    return UnixEpoch() + TimeSpan::FromTicks(TimeSpan::TICKS_PER_MILLISECOND) * milliseconds;
}

DateTime DateTime::UnixEpoch() {
    return FromTicks(EPOCH_TICKS);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    IsoScanner scanner(Trim(text));
    Parts parts;
    parts.year = scanner.Number(4, 9999);
    parts.month = scanner.NumberAfter('-', 12);
    parts.day = scanner.NumberAfter('-', 31);
    TimeSpan fraction;
    if (scanner.Accept('T') || scanner.Accept(' ')) {
        parts.hour = scanner.Number(2, 23);
        parts.minute = scanner.NumberAfter(':', 59);
        if (scanner.Accept(':')) parts.second = scanner.Number(2, 59);
        if (scanner.Accept('.')) fraction = scanner.Fraction();
    }
    const TimeSpan offset = scanner.ZoneOffset();
    // Catches what the digit limits let through, such as February 30.
    if (!scanner.Finished() || parts.year < 1 || !DayOf(parts).ok()) return std::nullopt;
    // The text gives local time, so the offset is taken away: 18:05+02:00 is 16:05 UTC.
    return FromParts(parts) + fraction - offset;
}

int64_t DateTime::UnixMilliseconds() const {
    // Dividing before subtracting rounds down before 1970 too: one tick before the epoch gives -1,
    // where subtracting first would give 0.
    return m_ticks / TimeSpan::TICKS_PER_MILLISECOND - EPOCH_TICKS / TimeSpan::TICKS_PER_MILLISECOND;
}

DateTime::Parts DateTime::ToParts() const {
    const TimeSpan elapsed = TimeSpan::FromTicks(m_ticks);
    const chrono::year_month_day day = FIRST_DAY + chrono::days(elapsed.Days());
    return {.year = static_cast<int>(day.year()),
            .month = static_cast<int>(static_cast<unsigned>(day.month())),
            .day = static_cast<int>(static_cast<unsigned>(day.day())),
            .hour = elapsed.Hours(),
            .minute = elapsed.Minutes(),
            .second = elapsed.Seconds(),
            .millisecond = elapsed.Milliseconds()};
}

// Year 1 began on a Monday.
int DateTime::DayOfWeek() const {
    // Day 0 gives 1 for Monday, and day 6 gives 0 for Sunday.
    return static_cast<int>((m_ticks / TimeSpan::TICKS_PER_DAY + 1) % 7);
}

DateTime DateTime::Date() const {
    return FromTicks(m_ticks - m_ticks % TimeSpan::TICKS_PER_DAY);
}

std::string DateTime::ToString() const {
    const Parts parts = ToParts();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", parts.year, parts.month, parts.day, parts.hour,
                       parts.minute, parts.second);
}

DateTime DateTime::operator+(TimeSpan span) const {
    // The sum first saturates as a span and is then clamped to the calendar, so neither step can
    // wrap around.
    return FromTicks((TimeSpan::FromTicks(m_ticks) + span).Ticks());
}

const IClock& SystemClock() {
    static const DeviceClock clock;
    return clock;
}

void Codec<DateTime>::Read(DateTime& value, const Json& json, const ReadOptions&) {
    // Null leaves the value as it was.
    if (json.IsNull()) return;
    // The kind of JSON value decides how it is read, whatever the options say. A number always
    // gives a date, so the error below concerns text only.
    const std::optional<DateTime> read =
        json.IsNumber() ? DateTime::FromUnixMilliseconds(json.AsInteger()) : DateTime::Parse(json.AsString());
    if (!read) throw JsonError(fmt::format("\"{}\" is not a date", json.AsString()));
    value = *read;
}

Json Codec<DateTime>::Write(const DateTime& value, const WriteOptions& options) {
    return options.timesAsMilliseconds ? Json(value.UnixMilliseconds()) : Json(value.ToString());
}

void Codec<TimeSpan>::Read(TimeSpan& value, const Json& json, const ReadOptions& options) {
    if (json.IsNull()) return;
    value = TimeSpan::FromTicks(json.AsInteger()) * (options.timesAsMilliseconds ? TimeSpan::TICKS_PER_MILLISECOND : 1);
}

Json Codec<TimeSpan>::Write(const TimeSpan& value, const WriteOptions& options) {
    // The division drops part milliseconds: 15,000 ticks are written as 1 and read back as 10,000.
    return value.Ticks() / (options.timesAsMilliseconds ? TimeSpan::TICKS_PER_MILLISECOND : 1);
}

}  // namespace quillby
