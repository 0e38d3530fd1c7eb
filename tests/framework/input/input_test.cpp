/*
 * Feeds made-up touches, keys and screen sizes to the input code and checks the touch records, the
 * back button handlers and the panning and zooming of a map camera. Feed runs a frame after each
 * touch event, so the managers see the phases one at a time. The Platform tests at the end cover
 * remote notifications and the running of other programs.
 */
#include <future>

#include "engine/platform/screen.h"
#include "engine/ui/controls/button.h"
#include "framework/input/input_manager.h"
#include "framework/input/pan_and_zoom.h"
#include "framework/input/process_runner.h"
#include "framework/input/remote_notification_manager.h"
#include "tests/framework/framework_test.h"

namespace quillby::korvel {
namespace {

using enum TouchPhase;

class Touches : public FrameworkTest {
protected:
    // m_input is initialised before this body runs, so the manager already exists in this first
    // frame.
    Touches() { Step(); }

    void Feed(int finger, TouchPhase phase, Vec2 position) {
        Input::FeedTouch(finger, phase, position);
        Step();
    }

    // The map spans -100 to 100 on both axes and the camera sees 25 units up and down from its
    // middle. The expected numbers in the tests below follow from these values and panSpeed.
    Ref<PanAndZoom> SpawnMap() {
        const auto map = Spawn("Eye: {Camera: {size: 25}, PanAndZoom: {panSpeed: 0.001, inputLayerMask: 1}}")
                             ->GetComponent<PanAndZoom>();
        Step();
        map->SetArea({-100, -100, 200, 200});
        map->EnsureStaticMapPosition();
        return map;
    }

    Ref<InputManager> m_input = InputManager::Instance();
};

TEST_F(Touches, RecordsKeepTheirHistoryAndGoWithTheirFinger) {
    InputManager::AddTouchHandler([this](Vec2 position) { Note(fmt::format("({}, {})", position.x, position.y)); });
    Feed(3, Began, {10, 20});
    Step(3);
    // The three frames after the touch began count, not the one in which it began.
    EXPECT_FLOAT_EQ(m_input->GetTouch(0)->stationaryTime, 3 * FRAME);
    Feed(4, Began, {500, 500});
    Feed(3, Ended, {10, 20});
    Feed(4, Moved, {550, 500});
    // Finger 3 is gone, so index 0 now belongs to finger 4: an index is a place in the list, not a
    // finger's id. Its start position and last movement are its own.
    ASSERT_EQ(m_input->TouchCount(), 1);
    EXPECT_EQ(m_input->GetTouch(0)->startPosition, Vec2(500, 500));
    EXPECT_EQ(m_input->GetTouch(0)->deltaPosition, Vec2(50, 0));
    // Finger 4 came down while finger 3 was still held, and the handler was not called for it.
    EXPECT_THAT(TakeNotes(), ElementsAre("(10, 20)"));
}

TEST_F(Touches, TheRightButtonAddsAMirroredFinger) {
    Feed(Touch::MOUSE_ID, Moved, {100, 50});
    Input::FeedKey(Key::MouseRight, true);
    Step();
    ASSERT_EQ(m_input->TouchCount(), 2);
    // The second touch is the pointer mirrored through the middle of the screen: on 1334 by 750,
    // (100, 50) gives (1234, 700).
    EXPECT_EQ(m_input->GetTouch(1)->position, Screen::Size() - Vec2(100, 50));
    Input::FeedKey(Key::MouseRight, false);
    Step(2);
    EXPECT_EQ(m_input->TouchCount(), 0);
}

TEST_F(Touches, BackHandlersAreAskedLatestFirstUntilOneAnswers) {
    const auto handler = [this](std::string name, bool answer) {
        const auto owner = Add();
        // The name and the answer are captured by value, because the handler outlives this call.
        InputManager::AddBackButtonHandler({owner.Get(), [=, this] {
                                                Note(name);
                                                return answer;
                                            }});
        return owner;
    };
    handler("scene", true);
    const auto popup = handler("popup", true);
    handler("tip", false);
    // The tip is asked first and declines, then the popup answers and the scene is not asked. Once
    // the popup is destroyed its handler is skipped and the scene answers. With input disabled
    // nobody is asked, so the third press leaves no note.
    Press(Key::Escape);
    DestroyImmediate(popup);
    Press(Key::Escape);
    m_input->SetInputEnabled(false);
    Press(Key::Escape);
    EXPECT_THAT(TakeNotes(), ElementsAre("tip", "popup", "tip", "scene"));
}

TEST_F(Touches, AFlingCoastsToTheEdgeOfTheMapAndCallsOffTheClick) {
    const auto map = SpawnMap();
    Spawn("Map: {Canvas: {}, /Place: {anchor: Stretch, Image: {}, Button: {}}}");
    Find<Button>("Place")->Clicked += Noting("click");
    const auto cameraX = [&] { return map->GetTransform()->Position().x; };
    Feed(1, Began, {600, 300});
    Feed(1, Moved, {500, 300});
    const float dragged = cameraX();
    // 100 pixels times the size 25 times panSpeed 0.001, scaled by 768 over the screen height 750,
    // is 2.56. The finger goes left and the camera right.
    EXPECT_FLOAT_EQ(dragged, 100 * 25 * 0.001f * 768 / 750);
    Feed(1, Ended, {500, 300});
    // The frame in which the finger lifts carries the camera on by a further 0.85 of the drag, to
    // about 4.74.
    EXPECT_FLOAT_EQ(cameraX(), dragged * 1.85f);
    EXPECT_THAT(TakeNotes(), IsEmpty());

    map->SetPosition({500, 0});
    // The view is 25 times the aspect wide on each side of its middle, about 44.5, so the camera
    // stops near 55.5 and its edge meets the map's at 100.
    EXPECT_FLOAT_EQ(map->Position().x, 100 - 25 * Screen::Aspect());

    // The map's inputLayerMask of 1 has just bit 0 set, so layer 5 is outside it.
    Find("Place")->SetLayer(5);
    Drag({500, 300}, {700, 300});
    EXPECT_FLOAT_EQ(cameraX(), map->Position().x) << "a touch on another layer does not drag";
}

// Zoomed out on a screen of another shape the view can be wider than the map: it then holds the map's middle along
// that axis, frame after frame, instead of leaping from one edge to the other.
TEST_F(Touches, AViewLargerThanTheMapHoldsItsMiddle) {
    const auto map = SpawnMap();
    // The map is now 20 wide and the view about 89, so x stays at the middle, 0. The height of 100
    // does hold the view's 50, so y is kept between 25 and 75.
    map->SetArea({-10, 0, 20, 100});
    const auto camera = [&] { return map->GetTransform()->Position().XY(); };
    Feed(1, Began, {600, 300});
    Feed(1, Moved, {500, 300});
    for (int frame = 0; frame < 3; ++frame, Step()) EXPECT_EQ(camera(), Vec2(0, 25)) << "frame " << frame;
    map->SetPosition({500, 500});
    EXPECT_EQ(camera(), Vec2(0, 75));
}

// A view that grows around its middle, framing two places far apart or on a wider screen, is held inside the map by
// its own edges, not by those of the smaller view that it was.
TEST_F(Touches, AViewThatGrowsStaysOnTheMap) {
    const auto map = SpawnMap();
    const Rect area{0, 0, 128, 96};
    map->SetArea(area);
    const auto camera = map->ActiveCamera();
    // The small tolerance allows for float rounding where the view touches an edge exactly.
    const auto expectInside = [&](const std::string& what) {
        const Vec2 middle = camera->GetTransform()->Position().XY();
        const Vec2 half = camera->GetView().WorldSize() / 2;
        EXPECT_GE(middle.x - half.x, area.x - 1e-3f) << what;
        EXPECT_GE(middle.y - half.y, area.y - 1e-3f) << what;
        EXPECT_LE(middle.x + half.x, area.Max().x + 1e-3f) << what;
        EXPECT_LE(middle.y + half.y, area.Max().y + 1e-3f) << what;
    };
    map->SetCameraPositionOnly({0, 0}, {5, 5}, 90);
    // The size ends at its upper limit, about 34 here. That view is about 121 by 68 and still fits
    // the map of 128 by 96.
    EXPECT_NEAR(camera->OrthographicSize(), 60.444f / Screen::Aspect(), 0.01f);
    // The map reports the place that was asked for, even though the camera itself is held further
    // in.
    EXPECT_EQ(map->Position(), Vec3(5, 5, 0));
    expectInside("framing two places");
    map->SetZoom(0);
    // Moving to the corner while zoomed in puts the small view against the edges, so the growth
    // that follows would push it over them if the camera were not moved again.
    map->SetPosition({0, 0, 0});
    map->SetZoom(1);
    expectInside("zoomed out");
    map->SetZoom(0);
    map->SetPosition({0, 0, 0});
    Screen::SetSize(2560, 1080);
    Step();
    expectInside("on a wider screen");
    // The screen's size is shared by the tests, so it is put back.
    Screen::SetSize(1334, 750);
}

TEST_F(Touches, APinchZoomsWithinTheMapsLimits) {
    const auto camera = SpawnMap()->ActiveCamera();
    Feed(1, Began, {400, 300});
    Feed(2, Began, {800, 300});
    Feed(2, Moved, {840, 300});
    // The fingers go from 400 to 440 pixels apart, a factor of 1.1, and the size shrinks by the
    // same factor.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 25 / 1.1f);
    Feed(2, Moved, {500, 300});
    // At 100 pixels apart the size would be 25 * 400 / 100 = 100, so the limit holds it at about
    // 34.
    EXPECT_NEAR(camera->OrthographicSize(), 60.444f / Screen::Aspect(), 0.01f);
}

using Platform = FrameworkTest;

TEST_F(Platform, NotificationsAreKeptUntilConsumedAndBrokenOnesDropped) {
    const auto manager = RemoteNotificationManager::Instance();
    EventManager::Register<KorvelEvents::RemoteNotificationReceived>(
        manager.Get(), [this](const auto& notification) { Note(notification->Title()); });
    manager->NotificationReceived(R"({"notification": {"title": "A lead"}, "data": {"campaignId": "c"}})");
    manager->NotificationReceived(R"({"notification": 5})");
    manager->NotificationReceived("{}");
    // The notification that is not an object raises no event and is not stored. The empty object
    // does count, with an empty title.
    EXPECT_THAT(TakeNotes(), ElementsAre("A lead", ""));
    manager->Consume(manager->Find([](const INotification& found) { return found.CampaignId() == "c"; }));
    ASSERT_EQ(manager->Count(), 1);
    EXPECT_EQ(manager->Get(0)->Title(), "");
}

TEST_F(Platform, ProcessesGetTheirArgumentsAsTheyAreAndFailuresAreReported) {
    using ProcessRunner::RunProcess;
    // The argument arrives as one file name, with its space, semicolon and dollar sign, because no
    // shell takes it apart.
    EXPECT_TRUE(RunProcess(DataFolder(), "touch", {"a b; $c"}));
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "a b; $c"));

    EXPECT_FALSE(RunProcess({}, "sh", {"-c", "echo out; echo; echo err >&2; exit 3"}));
    EXPECT_THAT(TakeErrors(), ElementsAre("Error running command: sh\nstdout:\nout\n\nstderr:\nerr\n"));
    EXPECT_FALSE(RunProcess({}, "sleep", {"30"}, std::chrono::milliseconds(20)));
    EXPECT_FALSE(RunProcess({}, "no-such-program", {}));
    // One error for the program that ran out of time and one for the program that does not exist.
    EXPECT_EQ(TakeErrors().size(), 2);
}

// A program left to run by itself still tells how it ended, so that a desktop without a browser is not taken for one
// that opened the page.
TEST_F(Platform, AStartedProcessTellsHowItEnded) {
    std::promise<int> failed, succeeded;
    ASSERT_TRUE(ProcessRunner::StartProcess("sh", {"-c", "exit 3"}, [&](int code) { failed.set_value(code); }));
    ASSERT_TRUE(ProcessRunner::StartProcess("true", {}, [&](int code) { succeeded.set_value(code); }));
    // get blocks until the callback has set the value, so the promises are still alive when the
    // callbacks use them.
    EXPECT_EQ(failed.get_future().get(), 3);
    EXPECT_EQ(succeeded.get_future().get(), 0);
    EXPECT_FALSE(ProcessRunner::StartProcess("no-such-program", {}, [](int) { ADD_FAILURE() << "it never started"; }));
}

}  // namespace
}  // namespace quillby::korvel
