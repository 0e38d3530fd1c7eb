/*
 * Checks how the map lays out, flies and ends journeys between places, how the HUD comes back, and
 * that the camera shows nothing past the map on a new save. The MapTest cases boot to the world
 * and read on to the map, then drive either the map view itself or the location controller above
 * it. Journeys start from where the camera stands or from a focused place, so a test settles that
 * first. Callbacks note each arrival in locals while the test steps frames. The new-save cases do
 * their own launch, because the screen must have its size before the splash is booted.
 */
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "framework/input/pan_and_zoom.h"
#include "game/content/data/consumable_data.h"
#include "game/flow_api/game_flow.h"
#include "game/map/hud_controller.h"
#include "game/map/location_controller.h"
#include "game/map/location_view.h"
#include "game/map/map_player_marker.h"
#include "game/map/map_view.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/world_scene.h"
#include "shared/config/story/chapter.h"
#include "shared/meta/meta_game.h"
#include "tests/support/game/game_test.h"

namespace quillby::game {
namespace {

// The map of the first case: the station and the harbour lie far apart, the desk and the cell inside the station.
class MapTest : public test::GameTest {
protected:
    void SetUp() override {
        BootToWorld();
        ReadOnToTheMap();
        // The flow is asked for its controllers only now, after the boot and the reading, so that
        // all three references belong to the world that the test plays in.
        m_location = IGameFlow::Current()->LocationController();
        m_map = m_location->Map();
        m_hud = IGameFlow::Current()->HudController();
    }

    // The id must name a place on the map, since the result is used without a check.
    Vec3 Target(const std::string& id) const { return m_map->GetLocation(id)->GetTransform()->Position(); }

    // Puts the place from which a journey starts at that distance below the pin.
    void StandBelow(const std::string& id, float distance) {
        const Vec3 target = Target(id);
        // With a pin at (4, 10) and a distance of 6 the start is (4, 4). Only y changes, so the
        // distance given is the whole length of the journey.
        m_map->MapCamera()->SetCameraPositionOnly(target.XY(), target.XY() - Vec2(0, distance), 20);
    }

    Ref<ILocationController> m_location;
    Ref<MapView> m_map;
    Ref<IHUDController> m_hud;
};

// The marker that flies across the map shows a face only while someone travels in it, never a blank card.
class MapPlayerMarkerTest : public test::GameTest {
protected:
    MapPlayerMarkerTest() { Launch(); }
};

// A new save, on a screen of its own shape, before the game starts.
class MapFromANewSave : public test::GameTest {
protected:
    // Through the prologue's first framing of the map, its journey to the first place and its lines, until the map
    // takes input.
    void ExpectTheCameraToShowOnlyTheMap(int width, int height);
};

TEST_F(MapPlayerMarkerTest, ShowsAFaceOnlyWhileItHasOne) {
    const Ref<SceneObject> marker = Instantiate("MapPlayerMarker", Spawn("Screen: {Canvas: }"));
    const Ref<MapPlayerMarker> view = marker->GetComponent<MapPlayerMarker>();
    const Ref<SceneElement> face = marker->FindChild("Host");
    ASSERT_TRUE(view && face);
    // Checked before any sprite is set, so that a template which starts with its face showing
    // fails here.
    EXPECT_FALSE(face->IsActiveSelf());
    view->SetHostSprite(ConsumableSprites::Get("PWR_Hammer"));
    EXPECT_TRUE(face->IsActiveSelf());
    view->SetHostSprite(nullptr);
    EXPECT_FALSE(face->IsActiveSelf());
}

TEST_F(MapTest, LaysOutDotsAlongAJourneyKeepingClearOfBothEnds) {
    const struct {
        float distance;
        // The dots keep 3 clear of each end, which leaves the distance less 6. At 5.9 nothing is
        // left, at 6.5 a stretch of 0.5 takes just the two outer dots, and at 29 a stretch of 23
        // takes eleven.
        size_t dots;
    } cases[] = {{0.05f, 0}, {5.9f, 0}, {6.5f, 2}, {29, 11}};
    for (const auto& [distance, dots] : cases) {
        StandBelow("Harbour", distance);
        // Nothing is destroyed between the cases, so each call has to replace the dots of the one
        // before. If they piled up, the last case would count 13 instead of 11.
        m_map->CreateTransitionElements("Harbour", {}, 0.2f);
        const std::vector<MapView::MapDot>& path = m_map->MapDots();
        ASSERT_EQ(path.size(), dots) << distance;
        // The marker is there even for a journey too short for dots.
        EXPECT_TRUE(m_map->PlayerMarker()) << distance;
        if (path.empty()) continue;
        const Vec3 start = Target("Harbour") - Vec3(0, distance);
        EXPECT_NEAR(Distance(path.front().dot->GetTransform()->Position(), start), 3, 1e-3f);
        EXPECT_NEAR(Distance(path.back().dot->GetTransform()->Position(), Target("Harbour")), 3, 1e-3f);
        // Dots are laid out hidden; the flight test below finds them all showing once the marker
        // has arrived.
        for (const MapView::MapDot& dot : path) EXPECT_FALSE(dot.dot->IsActiveSelf());
    }
    m_map->DestroyTransitionElements();
    EXPECT_TRUE(m_map->MapDots().empty());
    EXPECT_FALSE(m_map->PlayerMarker());
}

TEST_F(MapTest, FliesTheMarkerAndCallsBackOnlyTheFlightThatArrives) {
    StandBelow("Harbour", 30);
    m_map->CreateTransitionElements("Harbour", {}, 0.2f);
    std::vector<std::string> arrivals;
    m_map->FocusLocation("Harbour", true, 0.2f, false, true,
                         [&](bool animated) { arrivals.push_back(animated ? "first flew" : "first jumped"); });
    Step(5);
    // Asked for five frames into the first flight, this one takes over, and the callback of the
    // first must be dropped.
    m_map->FocusLocation("Harbour", true, 0.2f, false, true,
                         [&](bool animated) { arrivals.push_back(animated ? "second flew" : "second jumped"); });
    Reach("the marker's arrival", [&] { return !arrivals.empty(); });
    // Gives a late call from the first flight time to turn up before the list is compared.
    Step(60);
    EXPECT_EQ(arrivals, std::vector<std::string>{"second flew"});
    EXPECT_NEAR(Distance(m_map->PlayerMarker()->GetTransform()->Position().XY(), Target("Harbour").XY()), 0, 1e-3f);
    for (const MapView::MapDot& dot : m_map->MapDots()) EXPECT_TRUE(dot.dot->IsActiveSelf());

    // Where the camera already is, nothing flies.
    m_map->FocusLocation("Harbour", false, 1, false, false, {});
    // Starts as true, so the check also fails if the callback is not called. No frame is stepped
    // in between, so the call has to come before FocusLocation returns.
    bool animated = true;
    m_map->FocusLocation("Harbour", true, 1, false, false, [&](bool flew) { animated = flew; });
    EXPECT_FALSE(animated);
}

TEST_F(MapTest, MeasuresJourneysFromAPinOrElseFromTheCamera) {
    StandBelow("Harbour", 12);
    // An origin that the map does not know and an empty one both fall back to the camera, 12 below
    // the pin.
    EXPECT_NEAR(m_map->GetMoveDistance("Harbour", "Nowhere"), 12, 1e-3f);
    EXPECT_NEAR(m_map->GetMoveDistance("Harbour", ""), 12, 1e-3f);
    EXPECT_NEAR(m_map->GetMoveDistance("Harbour", "LOC_PD"), Distance(Target("Harbour"), Target("LOC_PD")), 1e-3f);
    // Without a known destination there is nothing to measure, even from a known pin.
    EXPECT_EQ(m_map->GetMoveDistance("Nowhere", "LOC_PD"), 0);
}

TEST_F(MapTest, MovesAtOnceWhereThereIsNothingToFly) {
    m_location->FocusLocation("LOC_PD");
    const struct {
        const char* to;
    } cases[] = {{"LOC_PD"}, {"LOC_ResearchDesk"}, {"LOC_PrisonCell"}};
    for (const auto& [to] : cases) {
        Ref<LocationView> arrived;
        // An empty routine means that no journey is under way, so the callback must already have
        // run by the time the call returns.
        EXPECT_FALSE(m_location->MoveToLocation(
            to, {}, false, [&](Ref<LocationView> view) { arrived = view; }, false))
            << to;
        ASSERT_TRUE(arrived) << to;
        EXPECT_EQ(arrived->Id(), to);
    }
    bool called = false;
    // The flag is set from the missing view, so it turns true only if the callback ran and was
    // given none.
    EXPECT_FALSE(m_location->MoveToLocation("", {}, false, [&](Ref<LocationView> view) { called = !view; }, false));
    EXPECT_TRUE(called);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Location ID is null"});
}

TEST_F(MapTest, TravelsBetweenLocationsOverTheMapWithInputHeld) {
    m_location->FocusLocation("LOC_PD");
    Ref<LocationView> arrived;
    const Routine move =
        m_location->MoveToLocation("Harbour", {}, false, [&](Ref<LocationView> view) { arrived = view; }, false);
    ASSERT_TRUE(move);
    // Lets the journey get under way, so that the input is looked at while it is held.
    Step(2);
    EXPECT_FALSE(WorldScene::Instance()->IsInputEnabled());
    Reach("the harbour", [&] { return move.IsFinished(); });
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->Id(), "Harbour");
    EXPECT_EQ(m_location->LocationId(), "Harbour");
    EXPECT_TRUE(WorldScene::Instance()->IsInputEnabled());
    // The journey clears away its own dots once it is over.
    EXPECT_TRUE(m_map->MapDots().empty());
}

TEST_F(MapTest, FadesTheHUDOnlyAsFarAsItHasToGo) {
    m_hud->SetHUDAlpha(1);
    const TweenHandle fadeIn = m_hud->FadeInHUD();
    Step();
    // The HUD is already fully shown, so a single frame has to be enough to end the fade.
    EXPECT_FALSE(fadeIn.IsRunning());
    m_hud->SetHUDVisible(true);
    // With the HUD visible there is nothing to restore and no routine comes back; hidden, as
    // below, it takes one that must be waited for.
    EXPECT_FALSE(m_hud->RestoreHUD());
    m_hud->SetHUDVisible(false);
    const Routine restore = m_hud->RestoreHUD();
    ASSERT_TRUE(restore);
    Reach("the HUD back", [&] { return restore.IsFinished(); });
}

// Two journeys to the same place at once, as two flows may ask: the second is there at once, and the first, whose
// flight it cut short, still ends and gives the map its input back.
TEST_F(MapTest, AJourneyCutShortByASecondToTheSamePlaceStillEnds) {
    // Past the prologue, where journeys fly over the map.
    Chapter& chapter = const_cast<Chapter&>(*GetMetaGame().CurrentChapter());
    chapter.isPrologue = false;
    ASSERT_TRUE(m_location->CanShowMapTransitions());
    m_location->FocusLocation("LOC_PD");
    std::vector<std::string> arrivals;
    const Routine first = m_location->MoveToLocation(
        "Harbour", {}, false, [&](Ref<LocationView> view) { arrivals.push_back("first at " + view->Id()); }, false);
    ASSERT_TRUE(first);
    Wait(2);
    chapter.isPrologue = true;
    // Guards the premise: had the first journey ended within the two seconds, the second would cut
    // nothing short.
    ASSERT_FALSE(first.IsFinished()) << "still flying";
    EXPECT_FALSE(m_location->MoveToLocation(
        "Harbour", {}, false, [&](Ref<LocationView> view) { arrivals.push_back("second at " + view->Id()); }, false));
    Reach("the end of the first journey", [&] { return first.IsFinished(); }, 10);
    // The second is noted inside its own call, the first only as its routine winds up, hence this
    // order.
    EXPECT_EQ(arrivals, (std::vector<std::string>{"second at Harbour", "first at Harbour"}));
    EXPECT_EQ(m_location->LocationId(), "Harbour");
    EXPECT_TRUE(WorldScene::Instance()->IsInputEnabled());
}

void MapFromANewSave::ExpectTheCameraToShowOnlyTheMap(int width, int height) {
    Launch();
    Screen::SetSize(width, height);
    BootToSplash();
    SceneManager::Instance()->CurrentSceneView().As<SplashScene>()->StartGame();
    int framesOnTheMap = 0;
    std::string firstPast;
    bool isPressed = false;
    // The condition does the work here: whenever it is asked it reads on, measures the view once,
    // and then tells whether the arrival is over.
    Reach("the end of the arrival on the map", [&] {
        ReadOn({}, isPressed);
        const Ref<WorldScene> scene = WorldScene::Instance();
        // In the early frames there may be no world yet, so each link is looked up only if the one
        // before it exists.
        const Ref<IGameFlow> flow = scene ? IGameFlow::Current() : nullptr;
        const Ref<MapView> map = flow ? flow->LocationController()->Map() : nullptr;
        const Ref<Camera> camera = Camera::Main();
        if (map && camera && camera->GetComponent<PanAndZoom>()) {
            ++framesOnTheMap;
            const Rect area = RectTransform::Of(map)->WorldRect();
            const Vec2 middle = camera->GetTransform()->Position().XY();
            // The view reaches half its size to each side of the camera: 16 by 9 around (2, 1)
            // spans (-6, -3.5) to (10, 5.5).
            const Vec2 half = camera->GetView().WorldSize() / 2;
            const Rect view = Rect::FromMinMax(middle - half, middle + half);
            const float slack = 1e-3f;
            const bool inside = view.x >= area.x - slack && view.y >= area.y - slack &&
                                view.Max().x <= area.Max().x + slack && view.Max().y <= area.Max().y + slack;
            // Only the first overshoot is kept, so the failure names the frame where it began.
            if (!inside && firstPast.empty()) {
                firstPast = fmt::format("on frame {} the view from {} to {} reaches past the map from {} to {}",
                                        framesOnTheMap, view.Min(), view.Max(), area.Min(), area.Max());
            }
        }
        return scene && !scene->IsEntryFlow() && !SceneManager::Instance()->IsChangingScene();
    });
    // Without this the test would pass if the map had never been measured at all.
    EXPECT_GT(framesOnTheMap, 0);
    EXPECT_EQ(firstPast, "") << width << "x" << height;
}

// The width is about 2.37 times the height here and 1.33 times in the next test, so the same map
// is held against two very different views.
TEST_F(MapFromANewSave, TheCameraShowsOnlyTheMapOnAWideScreen) {
    ExpectTheCameraToShowOnlyTheMap(2560, 1080);
}

TEST_F(MapFromANewSave, TheCameraShowsOnlyTheMapOnANarrowScreen) {
    ExpectTheCameraToShowOnlyTheMap(1024, 768);
}

}  // namespace
}  // namespace quillby::game
