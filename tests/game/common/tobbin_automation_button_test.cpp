#include "game/common/tobbin_automation_button.h"

#include "engine/ui/controls/button.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::test {
namespace {

using namespace engine;
using game::TobbinAutomationButton;
using Element = TobbinAutomationButton::Element;

// Counts the clicks on its object, as any handler of a world object would take them.
class ClickCounter final : public Component, public IPointerHandler {
public:
    static void Describe(Fields<ClickCounter>& fields) { METHOD(Count); }

    void Count() { ++clicks; }
    void OnPointerClick(PointerEvent&) override { ++clicks; }

    int clicks = 0;
};
COMPONENT(ClickCounter);

class AutomationButton : public EngineTest {
protected:
    static Ref<TobbinAutomationButton> Tag(std::string_view path) { return Find<TobbinAutomationButton>(path); }
};

TEST_F(AutomationButton, KeepsItsElementsNumbers) {
    EXPECT_EQ(static_cast<int>(Element::StarCounter), 30);
    EXPECT_EQ(static_cast<int>(Element::WorldPlayQuestLocation), 105);
    EXPECT_EQ(static_cast<int>(Element::LocationPreGameBooster), 206);
    EXPECT_EQ(static_cast<int>(Element::LevelPause), 307);
    EXPECT_EQ(static_cast<int>(Element::PopupClose), 701);
    EXPECT_EQ(static_cast<int>(Element::RestartCase), 803);
    EXPECT_EQ(ParseEnum<Element>("FTUESkip"), Element::FTUESkip);
}

// A finger on the middle of a covered button presses the cover; a trigger takes its press by code whatever lies over
// it, and a hidden element is pressed by nobody.
TEST_F(AutomationButton, IsClickableOnlyWhereAFingerWouldReachIt) {
    Spawn(R"(
ui:
  Canvas:
  ClickCounter:
  /Free: {position: [-300, 0], size: [100, 100], Image: , Button: Count, TobbinAutomationButton: {element: LevelStartPlay}}
  /Covered: {size: [100, 100], Image: , Button: Count, TobbinAutomationButton: {element: LevelStartClose}}
  /Trigger: {position: [300, 0], size: [100, 100], Image: , EventTrigger: Count, TobbinAutomationButton: {element: FTUESkip}}
  /Off: {position: [0, 200], size: [100, 100], Image: , Button: {onClick: Count, interactable: false}, TobbinAutomationButton: {element: PopupClose}}
  /Hidden: {active: false, position: [0, -200], size: [100, 100], Image: , Button: Count, TobbinAutomationButton: {element: QuestPlay}}
  /Cover: {size: [300, 300], Image: {color: "#00000000"}, Button: }
  /TriggerCover: {position: [300, 0], size: [300, 300], Image: {color: "#00000000"}, Button: }
)");
    Step();
    const Ref<ClickCounter> counter = Find<ClickCounter>("ui");
    EXPECT_TRUE(Tag("ui/Free")->IsClickable());
    EXPECT_FALSE(Tag("ui/Covered")->IsClickable());
    EXPECT_TRUE(Tag("ui/Trigger")->IsClickable());
    EXPECT_FALSE(Tag("ui/Off")->IsClickable());
    EXPECT_EQ(Tag("ui/Free")->ElementType(), Element::LevelStartPlay);

    EXPECT_TRUE(Tag("ui/Free")->Click());
    EXPECT_TRUE(Tag("ui/Trigger")->Click());
    EXPECT_FALSE(Tag("ui/Covered")->Click());
    EXPECT_EQ(counter->clicks, 2);

    // Only the active ones can be found at all.
    std::vector<std::string> found;
    for (const Ref<TobbinAutomationButton>& tag : FindObjectsOfType<TobbinAutomationButton>()) {
        found.push_back(tag->Name());
    }
    EXPECT_THAT(found, testing::UnorderedElementsAre("Free", "Covered", "Trigger", "Off"));
}

// A box in the world has no button: its handlers hear the click straight away, and that counts as handled.
TEST_F(AutomationButton, PressesAWorldObjectThroughItsHandlers) {
    Spawn("board: {/Cell: {BoxCollider: , ClickCounter: , TobbinAutomationButton: {element: QuestHotspot}}}");
    Step();
    const Ref<TobbinAutomationButton> tag = Tag("board/Cell");
    ASSERT_TRUE(tag->IsClickable());
    EXPECT_TRUE(tag->Click());
    EXPECT_EQ(Find<ClickCounter>("board/Cell")->clicks, 1);
}

TEST_F(AutomationButton, WantsSomethingToPress) {
    Spawn("ui: {Canvas: , /Label: {size: [100, 100], Image: , TobbinAutomationButton: {element: SplashPlay}}}");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Missing button or collider from TobbinAutomationButton: Label"));
    EXPECT_FALSE(Tag("ui/Label")->IsClickable());
    EXPECT_FALSE(Tag("ui/Label")->Click());
}

}  // namespace
}  // namespace quillby::test
