/*
 * Feeds touches to buttons on a small canvas and checks their clicks, scale, dragging and
 * tooltips. The fixture spawns the scene, steps it, then has Left and Right append their names to
 * one string, so a test reads from it both which clicks came and in what order. Touches build on
 * the ones before them, so the steps of a test cannot be reordered.
 */
#include "engine/render/camera.h"
#include "game/widgets/drag_and_drop_button.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::game {
namespace {

class Buttons : public test::EngineTest {
protected:
    Buttons() : EngineTest(Content::Built) {
        Spawn(R"(
Tip: {size: [50, 50]}
Screen:
  /Camera: {Camera: }
  /Canvas:
    Canvas:
    /Left: {position: [-300, 0], size: [200, 200], Image: , BasicButton: }
    /Right: {position: [300, 0], size: [200, 200], Image: , BasicButton: }
    /Token: {position: [0, -200], size: [80, 80], Image: , DragAndDropButton: {canDrag: true}}
    /Info:
      position: [0, 200]
      size: [80, 80]
      Image:
      BasicButton: SpawnTooltip
      GenericTooltipSource: {tooltipContainer: ., tooltipTemplate: Tip}
)");
        Step();
        for (const char* name : {"Left", "Right"}) {
            Find<Button>(name)->Clicked.Add([this, name] { m_clicks += name; });
        }
    }

    // The wait lets the scale animation end before a test reads it. The target is looked up on
    // each call, so the offset counts from where it stands now.
    void Touch(int finger, TouchPhase phase, std::string_view target, Vec2 offset = {}) {
        Input::FeedTouch(finger, phase, ScreenPositionOf(Find(target)) + offset);
        Wait(0.7);
    }

    static float ScaleOf(std::string_view name) { return Find(name)->GetTransform()->LocalScale().x; }

    std::string m_clicks;
};

TEST_F(Buttons, TakeOneFingerAtATime) {
    Touch(1, TouchPhase::Began, "Left");
    Touch(2, TouchPhase::Began, "Right");
    EXPECT_FLOAT_EQ(ScaleOf("Left"), 0.9f);
    EXPECT_FLOAT_EQ(ScaleOf("Right"), 1);
    // Right was never pressed, as Left held the first finger, so this lift must add nothing: the
    // result is LeftRight, not RightLeftRight.
    Touch(2, TouchPhase::Ended, "Right");
    Touch(1, TouchPhase::Ended, "Left");
    Click("Right");
    EXPECT_EQ(m_clicks, "LeftRight");
}

// A button that is squeezed as it comes up, as one whose press was cut off, springs back to its own size.
TEST_F(Buttons, SpringToTheirOwnSizeAsTheyStart) {
    const Ref<SceneObject> button = Spawn("Squeezed: {size: [100, 100], Image: , BasicButton: }");
    button->GetTransform()->SetLocalScale(0.5f);
    Wait(0.7);
    EXPECT_FLOAT_EQ(button->GetTransform()->LocalScale().x, 1);
}

TEST_F(Buttons, KeepTheirTouchAreaWhileTheyShrink) {
    // Left's half width is 100, or 90 at the pressed scale of 0.9, so 96 is on the button only by
    // its unshrunk size.
    const Vec2 edge(96, 0);
    Touch(1, TouchPhase::Began, "Left", edge);
    Touch(1, TouchPhase::Ended, "Left", edge);
    EXPECT_EQ(m_clicks, "Left");

    Touch(1, TouchPhase::Began, "Left");
    Touch(1, TouchPhase::Moved, "Left", {0, 200});
    EXPECT_FLOAT_EQ(ScaleOf("Left"), 1);
    Touch(1, TouchPhase::Ended, "Left", {0, 200});
    EXPECT_EQ(m_clicks, "Left");
}

TEST_F(Buttons, ComeBackWholeAfterBeingHiddenUnderAFinger) {
    const Ref<SceneObject> left = Find("Left");
    Touch(1, TouchPhase::Began, "Left");
    left->SetActive(false);
    // The lift comes while Left is hidden. Were the press still held afterwards, the click below
    // would be refused, as a second finger is.
    Touch(1, TouchPhase::Ended, "Right");
    left->SetActive(true);

    Click("Left");
    Wait(1);
    EXPECT_EQ(m_clicks, "Left");
    EXPECT_FLOAT_EQ(ScaleOf("Left"), 1);
}

TEST_F(Buttons, CanBeDraggedAndStayWhereTheyAreDropped) {
    Vec3 dropped;
    Find<DragAndDropButton>("Token")->onDragEnded.Add([&](Vec3 delta) { dropped = delta; });
    Touch(1, TouchPhase::Began, "Token");
    Touch(1, TouchPhase::Moved, "Token", {0, 150});
    // Token has followed the finger by now, so no offset means a lift where the drag ended, at
    // -200 + 150 = -50.
    Touch(1, TouchPhase::Ended, "Token");
    EXPECT_NEAR(Find<RectTransform>("Token")->AnchoredPosition().y, -50, 0.01);
    // The delta is in world units: the share of the screen's height that was dragged, times the
    // height the camera sees, which is twice its orthographic size.
    EXPECT_NEAR(dropped.y, 150 / 750.0 * 2 * Camera::Main()->OrthographicSize(), 0.01);
}

TEST_F(Buttons, OpenATooltipUntilTheNextTouchOrForThreeSeconds) {
    const auto isShown = [] { return static_cast<bool>(SceneObject::Find("Info/Tip(Clone)")); };
    Click("Info");
    Wait(2);
    EXPECT_TRUE(isShown());
    Click("Left");
    EXPECT_FALSE(isShown());

    Click("Info");
    Wait(2);
    EXPECT_TRUE(isShown());
    // 2 + 1.1 seconds is just past the three that the tooltip stays.
    Wait(1.1);
    EXPECT_FALSE(isShown());
}

}  // namespace
}  // namespace quillby::game
