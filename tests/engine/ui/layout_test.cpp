/*
 * Spawns boxes from text, lets the layout components place their children, and compares the
 * resulting rectangles as short strings. The first test asks for a layout directly with
 * Layout::Rebuild, while the others step frames and so check that changes are noticed. PlacesBelow
 * joins the places that PlaceOf measures from the parent's lower left corner.
 */
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::test {
namespace {

using namespace engine;

// "left bottom width height" within the parent's rectangle.
std::string PlaceOf(Ref<SceneElement> element) {
    const Ref<RectTransform> rect = RectTransform::Of(element);
    // A local position runs from the parent's pivot to the child's, so both corners are needed.
    // For a 100 by 40 child centered in 300 by 100: 0 - 50 + 150 = 100 and 0 - 20 + 50 = 30.
    const Vec2 corner =
        rect->LocalPosition().XY() + rect->GetRect().Min() - RectTransform::Of(rect->Parent())->GetRect().Min();
    return fmt::format("{} {} {} {}", RoundToInt(corner.x), RoundToInt(corner.y), RoundToInt(rect->Width()),
                       RoundToInt(rect->Height()));
}

std::string PlacesBelow(Ref<SceneElement> parent) {
    std::vector<std::string> places;
    for (const Ref<Transform>& child : parent->GetTransform()->Children()) {
        // Inactive children take no part in a layout, so their old places would only mislead.
        if (child->IsActiveSelf()) places.push_back(PlaceOf(child));
    }
    return fmt::format("{}", fmt::join(places, ", "));
}

using Layouts = EngineTest;

TEST_F(Layouts, PlaceChildrenInABoxOf300By100) {
    AddTemplates("_pair: {size: [300, 100], /A: {size: [100, 40]}, /B: {size: [60, 20]}}");
    // Rows and columns are centered unless aligned: with spacing 10 the pair is 170 wide and
    // starts at (300 - 170) / 2 = 65. The fourth padding value is the top one. Between its minimum
    // of 100 and its wish for 500, A gets the 300 - 60 = 240 left over. The grid fits two cells of
    // 120 in a row, as three would need 380, and centers the third at 90. A covering fitter keeps
    // the width of 300 and overhangs by 25 above and below.
    const std::pair<const char*, const char*> cases[] = {
        {"/A: {anchor: TopLeft, pivot: [0, 1], position: [5, -5]}, /B: {anchor: Stretch, size: [-20, -10]}",
         "5 55 100 40, 10 5 280 90"},
        {"RowLayout: {spacing: 10}", "65 30 100 40, 175 40 60 20"},
        {"RowLayout: {align: TopLeft, padding: [5, 0, 0, 10], reverse: true}", "65 50 100 40, 5 70 60 20"},
        {"ColumnLayout: {align: BottomRight}", "200 20 100 40, 240 0 60 20"},
        {"RowLayout: {expandWidth: true, expandHeight: true}", "0 0 150 100, 150 0 150 100"},
        {"RowLayout: {controlWidth: true}, /B: {LayoutElement: {flexible: [1, -1]}}", "0 30 100 40, 100 40 200 20"},
        {"RowLayout: {controlWidth: true}, /A: {LayoutElement: {min: [100, -1], preferred: [500, -1]}}",
         "0 30 240 40, 240 40 60 20"},
        {"RowLayout: , /A: {LayoutElement: {ignoreLayout: true}}", "100 30 100 40, 120 40 60 20"},
        {"RowLayout: {align: Left}, /A: {active: false}", "0 40 60 20"},
        {"GridLayout: {cell: [120, 40], spacing: [10, 10]}, /C: {}", "25 55 120 40, 155 55 120 40, 90 5 120 40"},
        {"/A: {AspectFitter: {ratio: 2}}, /B: {AspectFitter: {ratio: 2, cover: true}}", "50 0 200 100, 0 -25 300 150"},
    };
    int number = 0;
    for (const auto& [node, places] : cases) {
        const Ref<SceneObject> box = Spawn(fmt::format("case{}: {{is: _pair, {}}}", ++number, node));
        Layout::Rebuild(box);
        EXPECT_EQ(PlacesBelow(box), places) << node;
    }
}

TEST_F(Layouts, FollowChangesUntilSwitchedOff) {
    Spawn(R"(
screen:
  Canvas:
  /Bubble:
    size: [220, 0]
    ColumnLayout: {padding: 10, expandWidth: true, controlHeight: true}
    SizeFitter: {height: true}
    /Line: {Text: {text: Short, size: 40}}
    /Icons: {RowLayout: , /Icon: {size: [30, 30]}})");
    Step();
    // The bubble is as tall as its padding, line and icons, 10 + 50 + 30 + 10 = 100, and children
    // go from the top down.
    EXPECT_EQ(PlacesBelow(Find("Bubble")), "10 40 200 50, 10 10 200 30");

    Find<Text>("Line")->SetText("Two lines of text");
    Find<RectTransform>("Icon")->SetSize({30, 60});
    Step();
    EXPECT_EQ(PlacesBelow(Find("Bubble")), "10 70 200 100, 10 10 200 60");

    Find("Line")->SetActive(false);
    Step();
    // The hidden line gives up its space: 60 for the icons and 20 of padding.
    EXPECT_EQ(Find<RectTransform>("Bubble")->Height(), 80);

    Find<LayoutGroup>("Icons")->SetEnabled(false);
    SceneObject::Create<RectTransform>("Late", Find("Icons"))->GetComponent<RectTransform>()->SetSize({50, 50});
    Step();
    // Still centered alone, at (200 - 30) / 2 = 85. A working row would have made room for the
    // newcomer and moved it to 60.
    EXPECT_EQ(PlaceOf(Find("Icon")), "85 0 30 60");
}

TEST_F(Layouts, ACanvasFillsTheScreenAndSharesTheWorld) {
    Spawn(R"(
scene:
  /Hud: {Canvas: , /Corner: {anchor: TopRight}}
  /Camera: {position: [3, 0], Camera: {size: 5}})");
    // At least 1334 by 750 units fit, and the longer side of the screen gets more: 1334 * 768 /
    // 1024 = 1000.5 units of height, or 750 * 2560 / 1080 = 1777.8 of width.
    const std::pair<Vec2, Vec2> cases[] = {
        {{1334, 750}, {1334, 750}}, {{1024, 768}, {1334, 1000.5}}, {{2560, 1080}, {1777.8, 750}}};
    for (const auto& [pixels, units] : cases) {
        Screen::SetSize(pixels.x, pixels.y);
        Step();
        EXPECT_LT(Distance(Find<RectTransform>("Hud")->Size(), units), 0.1f);
        const Vec3 corner = Find("Corner")->GetTransform()->Position();
        // The camera at x = 3 sees 5 units up and 5 times the aspect ratio sideways.
        EXPECT_LT(Distance(corner, {3 + 5 * pixels.x / pixels.y, 5}), 0.001f);
        EXPECT_LT(Distance(Camera::Main()->WorldToScreenPoint(corner), pixels), 0.1f);
    }

    const Ref<RectTransform> popup = RectTransform::Of(Spawn("popup: {anchor: Stretch, Canvas: }"));
    popup->SetParent(Find("Hud"), Keep::Local);
    // The screen is still 2560 by 1080. Inside another canvas the popup is stretched like any
    // child and must not be scaled to the screen a second time.
    EXPECT_EQ(PlaceOf(popup), "0 0 1778 750");
    EXPECT_EQ(popup->LocalScale(), Vec3::ONE);
}

}  // namespace
}  // namespace quillby::test
