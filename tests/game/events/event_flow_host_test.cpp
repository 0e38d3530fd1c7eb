#include "game/events/event_flow_host.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/scene/frame_time.h"
#include "framework/runtime/routine_extensions.h"
#include "framework/ui/popup.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/game/quiet_event_flow.h"

namespace quillby::game {
namespace {

// An event that warns once of what giving up costs, until the player plays on.
struct WarningEvent final : test::QuietEventFlow {
    bool isActive = true;
    bool isArmed = true;
    int warnings = 0;

    bool IsActive() const override { return isActive; }
    bool InterruptLeavingLevel(Ref<Popup>) override {
        if (!std::exchange(isArmed, false)) return false;
        ++warnings;
        return true;
    }
    void LeaveLevelCanceled() override { isArmed = true; }
};

// With the league and the win streak both at stake, the first give-up warns of both and the second leaves; playing on
// arms the warning again. An event that has ended is not asked.
TEST(EventFlowHost, AGiveUpWarnsOnceForAllTheEventsAtStake) {
    const auto league = std::make_shared<WarningEvent>();
    const auto streak = std::make_shared<WarningEvent>();
    const auto ended = std::make_shared<WarningEvent>();
    ended->isActive = false;
    EventFlowHost host({league, streak, ended});

    EXPECT_TRUE(host.InterruptLeavingLevel({}));
    EXPECT_EQ(league->warnings, 1);
    EXPECT_EQ(streak->warnings, 1);
    EXPECT_FALSE(host.InterruptLeavingLevel({})) << "the second press gives up";

    host.LeaveLevelCanceled();
    EXPECT_TRUE(host.InterruptLeavingLevel({}));
    EXPECT_FALSE(host.InterruptLeavingLevel({}));
    EXPECT_EQ(ended->warnings, 0);
}

class EventFlowHostRoutines : public test::EngineTest {};

// The two starts of the map say, as warnings, how many flows they go through and on which frame; a resume says
// nothing. With no event at all the host is idle and its routines end on the frame they start.
TEST_F(EventFlowHostRoutines, TheStartsOfTheMapAreLoggedWithTheirCountAndFrame) {
    std::vector<std::string> warnings;
    const LogListener listener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    const Ref<SceneObject> map = SceneObject::Create("Map");
    EventFlowHost host({});
    EXPECT_FALSE(host.IsActive());
    EXPECT_FALSE(host.ShouldBlockUIFlow());

    Step();
    const int frame = FrameTime::FrameCount();
    const Routine flows = host.TryStartFlow(map);
    const Routine screens = host.TryStartUIFlow(map);
    const Routine resumed = host.ResumeFlow(map);
    EXPECT_THAT(warnings, testing::ElementsAre(fmt::format("CoTryStartFlows: 0 {}", frame),
                                               fmt::format("CoTryStartUIFlows: 0 {}", frame)));
    EXPECT_FALSE(flows.IsRunning());
    EXPECT_FALSE(screens.IsRunning());
    EXPECT_FALSE(resumed.IsRunning());
}

}  // namespace
}  // namespace quillby::game
