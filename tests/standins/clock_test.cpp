// The test clock of the stand-ins, across launches.

#include <gmock/gmock.h>

#include "engine/application.h"
#include "engine/scene/frame_time.h"
#include "standins/stand_ins.h"
#include "tests/support/folders.h"

namespace quillby::standins {
namespace {

using engine::FrameTime;

// Hours by which the device's clock runs ahead of the real one.
double HoursAhead() {
    return (FrameTime::UtcNow() - SystemClock().UtcNow()).TotalSeconds() / 3600;
}

// A game started again after the clock was moved goes on from the moved time, as its save and the servers' events
// do; otherwise races that have been run and paid would be running again.
TEST(StandInsClock, AMovedClockStaysMovedAcrossLaunches) {
    const test::TemporaryFolder data;
    const engine::ApplicationOptions options{.dataFolder = data.Path()};
    {
        engine::Application application(options);
        StandIns::Start().MoveClock(TimeSpan::FromHours(30));
        StandIns::Start().MoveClock(TimeSpan::FromHours(18));
        EXPECT_NEAR(HoursAhead(), 48, 0.01);
    }
    {
        engine::Application application(options);
        EXPECT_NEAR(HoursAhead(), 0, 0.01) << "nothing moves it before the stand-ins start";
        StandIns::Start();
        EXPECT_NEAR(HoursAhead(), 48, 0.01);
        StandIns::Start().MoveClock(TimeSpan::FromHours(2));
    }
    engine::Application application(options);
    StandIns::Start();
    EXPECT_NEAR(HoursAhead(), 50, 0.01);
}

}  // namespace
}  // namespace quillby::standins
