#include "game/events/event_flow_host.h"

#include <gtest/gtest.h>

#include <utility>

#include "framework/ui/popup.h"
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

}  // namespace
}  // namespace quillby::game
