#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/record/record.h"

namespace quillby {

// A length of time in ticks of 100 ns. Construction and arithmetic saturate instead of overflowing.
class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // These round to whole milliseconds.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1000); }
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromMinutes(hours * 60); }
    static TimeSpan FromDays(double days) { return FromHours(days * 24); }
    static constexpr TimeSpan Max() { return TimeSpan(INT64_MAX); }

    constexpr int64_t Ticks() const { return m_ticks; }
    double TotalMilliseconds() const { return In(TICKS_PER_MILLISECOND); }
    double TotalSeconds() const { return In(TICKS_PER_SECOND); }
    double TotalMinutes() const { return In(TICKS_PER_MINUTE); }
    double TotalHours() const { return In(TICKS_PER_HOUR); }
    double TotalDays() const { return In(TICKS_PER_DAY); }

    // The parts of "d.hh:mm:ss.mmm".
    int Days() const { return static_cast<int>(m_ticks / TICKS_PER_DAY); }
    int Hours() const { return static_cast<int>(m_ticks / TICKS_PER_HOUR % 24); }
    int Minutes() const { return static_cast<int>(m_ticks / TICKS_PER_MINUTE % 60); }
    int Seconds() const { return static_cast<int>(m_ticks / TICKS_PER_SECOND % 60); }
    int Milliseconds() const { return static_cast<int>(m_ticks / TICKS_PER_MILLISECOND % 1000); }

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return TimeSpan() - *this; }
    TimeSpan operator*(int64_t factor) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    auto operator<=>(const TimeSpan&) const = default;

private:
    explicit constexpr TimeSpan(int64_t ticks) : m_ticks(ticks) {}
    double In(int64_t unit) const { return static_cast<double>(m_ticks) / static_cast<double>(unit); }

    int64_t m_ticks = 0;
};

// An instant in UTC, in ticks of 100 ns from the start of year 1. The default, year 1, stands for "never".
// Construction and arithmetic stay within the years 1 to 9999.
class DateTime {
public:
    struct Parts {
        int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    };

    constexpr DateTime() = default;
    static DateTime FromTicks(int64_t ticks);
    static DateTime FromParts(const Parts& parts);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);
    static DateTime UnixEpoch();
    static DateTime Max() { return FromTicks(INT64_MAX); }
    // ISO 8601: a date, with or without time, fraction and zone. A text without a zone is taken as UTC.
    static std::optional<DateTime> Parse(std::string_view text);

    constexpr int64_t Ticks() const { return m_ticks; }
    int64_t UnixMilliseconds() const;  // Rounded down.
    Parts ToParts() const;
    int DayOfWeek() const;  // Sunday is 0.
    DateTime Date() const;  // The midnight before.
    TimeSpan TimeOfDay() const { return *this - Date(); }
    std::string ToString() const;  // "2026-01-31T18:05:00Z"

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    TimeSpan operator-(DateTime other) const { return TimeSpan::FromTicks(m_ticks - other.m_ticks); }
    auto operator<=>(const DateTime&) const = default;

private:
    int64_t m_ticks = 0;
};

// Where the wall time comes from.
class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime UtcNow() const = 0;
    // Local time minus UTC.
    virtual TimeSpan UtcOffset() const = 0;

    DateTime LocalNow() const { return UtcNow() + UtcOffset(); }
};

const IClock& SystemClock();

// A clock that stands still until it is moved.
class ManualClock : public IClock {
public:
    explicit ManualClock(DateTime now, TimeSpan utcOffset = {}) : m_now(now), m_utcOffset(utcOffset) {}

    DateTime UtcNow() const override { return m_now; }
    TimeSpan UtcOffset() const override { return m_utcOffset; }
    void Set(DateTime now) { m_now = now; }
    void Advance(TimeSpan span) { m_now += span; }

private:
    DateTime m_now;
    TimeSpan m_utcOffset;
};

// Written as ISO 8601 text to the second, or as milliseconds since 1970; both are read.
template <>
struct Codec<DateTime> {
    static void Read(DateTime& value, const Json& json, const ReadOptions& options);
    static Json Write(const DateTime& value, const WriteOptions& options);
};

// Ticks, or milliseconds where the field or the options say so.
template <>
struct Codec<TimeSpan> {
    static void Read(TimeSpan& value, const Json& json, const ReadOptions& options);
    static Json Write(const TimeSpan& value, const WriteOptions& options);
};

}  // namespace quillby
