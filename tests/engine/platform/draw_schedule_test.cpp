#include "engine/platform/draw_schedule.h"

#include <gtest/gtest.h>

namespace quillby::engine {
namespace {

using namespace std::chrono_literals;
using Clock = DrawSchedule::Clock;

// Runs frames of `work` each, drawing those that are due at `draw` each, for `span`; gives how many were drawn and how
// many ran.
std::pair<int, int> RunFrames(Clock::duration work, Clock::duration draw, Clock::duration span) {
    DrawSchedule schedule(16ms);
    Clock::time_point now;
    const Clock::time_point end = now + span;
    int drawn = 0, frames = 0;
    while (now < end) {
        now += work;
        ++frames;
        if (!schedule.IsDue(now)) continue;
        schedule.Drawn(now, now + draw);
        now += draw;
        ++drawn;
    }
    return {drawn, frames};
}

TEST(DrawSchedule, DrawsAtTheDisplaysRateAndSpendsAtMostAThirdOfTheTimeDrawing) {
    const struct {
        Clock::duration work, draw;
        int drawn, frames;
    } cases[] = {
        // A fast renderer: one frame in four is drawn, a refresh apart.
        {4ms, 1ms, 60, 240},
        // A slow one draws in one slice of three, and the frames between go on meanwhile.
        {4ms, 30ms, 11, 168},
        // Frames that take longer than a refresh are all drawn.
        {20ms, 1ms, 48, 48},
    };
    for (const auto& [work, draw, drawn, frames] : cases) {
        const auto [actualDrawn, actualFrames] = RunFrames(work, draw, 1s);
        EXPECT_NEAR(actualDrawn, drawn, 2) << work.count() << " " << draw.count();
        EXPECT_NEAR(actualFrames, frames, 6) << work.count() << " " << draw.count();
    }
}

TEST(DrawSchedule,
     DrawsTheFirstFrameAndWaitsForTheRefreshAndForTwiceTheLastDrawsLengthOrProcessorTimeUpToAQuarterSecond) {
    DrawSchedule schedule(16ms);
    const Clock::time_point start;
    EXPECT_TRUE(schedule.IsDue(start));
    schedule.Drawn(start, start + 2ms);
    EXPECT_FALSE(schedule.IsDue(start + 15ms));
    EXPECT_TRUE(schedule.IsDue(start + 16ms));

    schedule.Drawn(start + 16ms, start + 46ms);
    EXPECT_FALSE(schedule.IsDue(start + 105ms)) << "a draw of 30 ms is followed by twice as long without one";
    EXPECT_TRUE(schedule.IsDue(start + 106ms));

    schedule.Drawn(start + 110ms, start + 120ms, 60ms);
    EXPECT_FALSE(schedule.IsDue(start + 239ms))
        << "a draw that kept six threads busy is followed by twice its processor time";
    EXPECT_TRUE(schedule.IsDue(start + 240ms));

    schedule.Drawn(start + 200ms, start + 500ms);
    EXPECT_FALSE(schedule.IsDue(start + 749ms));
    EXPECT_TRUE(schedule.IsDue(start + 750ms)) << "a long draw holds the next back a quarter second at most";
}

}  // namespace
}  // namespace quillby::engine
