/*
 * Checks how DateTime reads and writes text, and where its arithmetic stops at the ends of the
 * range.
 */
#include "base/time.h"

#include <gtest/gtest.h>

namespace quillby {
namespace {

TEST(DateTime, ReadsIsoText) {
    // An offset is taken off to give UTC, so 00:30:59 at +01:00 becomes 23:30:59 the day before.
    // The fraction .99999999 is dropped, not rounded up to the next second.
    const std::pair<const char*, const char*> cases[] = {
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00Z"},
        {"2024-02-29", "2024-02-29T00:00:00Z"},
        {"2026-01-01T00:30:59.99999999+01:00", "2025-12-31T23:30:59Z"},
        {"2026-13-01", "none"},
        {"2026-01-01T25:00:00Z", "none"},
        {"2026-01-01 and more", "none"},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<DateTime> read = DateTime::Parse(text);
        EXPECT_EQ(read ? read->ToString() : "none", expected) << text;
    }
}

TEST(DateTime, CountsFromYearOneAndNeverOverflows) {
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::UnixEpoch().DayOfWeek(), 4);
    // Both results lie far outside the range and must stop at its last or first moment.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(INT64_MAX).ToString(), "9999-12-31T23:59:59Z");
    EXPECT_EQ(DateTime::UnixEpoch() - TimeSpan::FromDays(1e300), DateTime());
}

}  // namespace
}  // namespace quillby
