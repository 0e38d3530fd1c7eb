/*
 * Builds small user interfaces from templates and checks the framework's visual components by
 * position, size, scale and visibility. A test spawns its objects, steps until layout has settled,
 * sends drags or clicks through screen positions, and then reads the objects found by name.
 * Expected numbers follow from the sizes written in the templates, so changing a size there means
 * working out the results again. The later tests deal with shared caches, skeleton clips, frame
 * statistics and tile placement, where timing or reuse matters more than layout.
 */
#include "engine/animation/skeleton.h"
#include "engine/platform/screen.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/image.h"
#include "framework/ui/layout/layout_flow_panel.h"
#include "framework/ui/layout/max_size_layout_element.h"
#include "framework/ui/layout/pass_through_touch_detector.h"
#include "framework/ui/layout/safe_area_adjust.h"
#include "framework/ui/scroll/scroll_helpers.h"
#include "framework/ui/scroll/snapping_scroll_rect.h"
#include "framework/ui/visual/blur_raw_image.h"
#include "framework/ui/visual/fps_counter.h"
#include "framework/ui/visual/shared_material_cache.h"
#include "framework/ui/visual/template_tile_map.h"
#include "framework/ui/visual/texture_cache.h"
#include "tests/framework/framework_test.h"

namespace quillby::korvel {
namespace {

class Components : public FrameworkTest {
protected:
    // Looks the object up anew on each call, so the result follows anything that has scrolled
    // since the last one.
    static Vec2 At(std::string_view name) { return EventSystem::ScreenPositionOf(Find(name)); }

    static Ref<RectTransform> NewRect(Vec2 size) {
        const auto rect = RectTransform::Of(SceneObject::Create<RectTransform>("Rect"));
        rect->SetSize(size);
        return rect;
    }
};

TEST_F(Components, ASnappingViewRestsOnAChildAndShrinksTheOthers) {
    Spawn(R"(
        Screen:
          Canvas:
          /Pages:
            size: [400, 200]
            HitArea:
            SnappingScrollRect: {content: Content, horizontal: true, vertical: false, limit: None, centerContent: true,
                                 snapSpeed: 1000, snapSensitivity: 0, nonFocusedScale: 0.8, scalingAreaSize: 100}
            /Content:
              anchor: [0, 0.5]
              pivot: [0, 0.5]
              size: [1000, 200]
              /First: {anchor: [0, 0.5], position: [200, 0]}
              /Marker: {anchor: [0, 0.5], position: [450, 0], SnappingScrollRectIgnore: {}}
              /Second: {anchor: [0, 0.5], position: [600, 0]})");
    Step();
    // First begins at 200, the middle of the 400 wide view. Dragging 300 to the left brings
    // content position 500 to the middle, where Marker at 450 is nearer than Second at 600. Coming
    // to rest on Second shows that the ignored child is passed over.
    Drag(At("Pages") + Vec2(150, 0), At("Pages") - Vec2(150, 0), 12);
    Wait(1);
    EXPECT_NEAR(At("Second").x, At("Pages").x, 0.1f);
    EXPECT_FLOAT_EQ(Find<Transform>("Second")->LocalScale().x, 1);
    // Marker is not snapped to but is scaled like the others: it is 150 from the middle, beyond
    // the scaling area of 100, and so has the full reduction to 0.8.
    EXPECT_FLOAT_EQ(Find<Transform>("Marker")->LocalScale().x, 0.8f);

    Find<SnappingScrollRect>("Pages")->SetInputEnabled(false);
    // The opposite drag would lead back towards First, so an unchanged position means that the
    // input was ignored.
    Drag(At("Pages") - Vec2(150, 0), At("Pages") + Vec2(150, 0));
    Wait(1);
    EXPECT_NEAR(At("Second").x, At("Pages").x, 0.1f);
}

TEST_F(Components, AListScrollsToItsNewestWithArrowsCullingAndTaps) {
    const auto screen = Spawn(R"(
        Row: {anchor: [0.5, 1], size: [200, 80], Image: {}, CullTarget: {}, ScrollRectTapOverride: {}}
        Screen:
          Canvas:
          /Up: {}
          /Down: {}
          /List:
            size: [200, 100]
            VerticalScrollList: {content: Content}
            ScrollViewArrows: {upArrow: Up, downArrow: Down, disabledScrollingIfContentFits: true}
            ScrollViewCulling:
            /Content: {anchor: [0.5, 1], pivot: [0.5, 1], size: [200, 0]})");
    const auto list = Find<VerticalScrollList>("List");
    const auto arrows = [&] {
        return std::pair(screen->FindChild("Up")->IsActiveSelf(), screen->FindChild("Down")->IsActiveSelf());
    };
    Step();
    // The empty content fits into the view. Both arrows are hidden, and the option in the template
    // switches the list itself off.
    EXPECT_EQ(arrows(), std::pair(false, false));
    EXPECT_FALSE(list->IsEnabled());

    std::vector<Ref<Image>> rows;
    // Three rows of 80 make 240 in a view of 100, so showing the newest means scrolling by 140.
    // The first row ends at 80 and is culled, the second reaches to 160 and is partly visible, and
    // the third has its middle at 160 + 40 = 200.
    for (int count = 0; count < 3; ++count) list->Add(rows.emplace_back(Instantiate<Image>("Row")));
    Step(3);
    EXPECT_EQ(rows[2]->GetTransform()->LocalPosition().y, -200);
    EXPECT_EQ(arrows(), std::pair(true, false));
    EXPECT_FALSE(rows[0]->IsEnabled());
    EXPECT_TRUE(rows[1]->IsEnabled());

    rows[2]->GetComponent<ScrollRectTapOverride>()->Tapped += Noting("tap");
    Click(At("List"));
    // Starts on the same row as the click but must not count as another tap. Its 300 are more than
    // the 140 there are to scroll, so the list stops at the top and the arrows change places.
    Drag(At("List"), At("List") - Vec2(0, 300));
    Wait(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("tap"));
    EXPECT_TRUE(rows[0]->IsEnabled());
    EXPECT_EQ(arrows(), std::pair(false, true));
}

TEST_F(Components, AFlowPanelAlignsWhatItWasGiven) {
    using enum LayoutFlowPanel::AlignmentType;
    const auto panel = NewRect({300, 200})->AddComponent<LayoutFlowPanel>();
    const auto second = NewRect({60, 30});
    panel->Add(NewRect({100, 50}));
    panel->Add(second);
    // The rectangles take up 100 + 60 = 160 of 300 in width. Centred, the first starts at 70 and
    // the second at 170; on the right they start at 140 and 240. Vertically they need 50 + 30 = 80
    // of 200, so at the bottom the second starts 120 + 50 = 170 below the top edge. Y counts
    // upwards, hence the minus sign.
    const std::pair<LayoutFlowPanel::AlignmentType, Vec2> cases[] = {{HorizontalCenter, {170, 0}},
                                                                     {HorizontalRight, {240, 0}},
                                                                     {VerticalBottom, {0, -170}},
                                                                     {VerticalTop, {0, -50}}};
    for (const auto& [alignment, position] : cases) {
        panel->SetAlignment(alignment);
        EXPECT_EQ(second->AnchoredPosition(), position) << NameOf(alignment);
    }
}

TEST_F(Components, AMaxSizeElementCapsWhatALabelWants) {
    Spawn(R"(
        Labels:
          /Long: {Text: The butler was in the pantry all evening, MaxSizeLayoutElement: {maxWidth: 200}}
          /Short: {Text: Hm, MaxSizeLayoutElement: {maxWidth: 200}})");
    // The long text wants more than the limit and is cut to exactly 200. The short one keeps its
    // own smaller width, so the limit is not a fixed size.
    EXPECT_EQ(Layout::Measure(*Find<RectTransform>("Long"), Axis::Horizontal).preferred, 200);
    EXPECT_LT(Layout::Measure(*Find<RectTransform>("Short"), Axis::Horizontal).preferred, 100);
}

// Stands in for a device whose cut-out takes 200 of the 2000 pixels, on the left or, when turned
// round, on the right.
struct Notch : Behaviour, ISafeAreaProvider {
    void Init() override {}
    Rect SafeArea() override {
        const bool isFlipped = DeviceInfo::Orientation() == DeviceInfo::ScreenOrientation::LandscapeRight;
        return {isFlipped ? 0.0f : 200, 0, 1800, 1000};
    }
};

// Makes the type known by name, so that the SafeAreaProvider template can contain it.
COMPONENT(Notch);

TEST_F(Components, TheSafeAreaComesFromItsTemplateAndFollowsTheOrientation) {
    Screen::SetSize(2000, 1000);
    Spawn("SafeAreaProvider: {Notch: {}}\nScreen: {Canvas: {}, /Safe: {SafeAreaAdjust: {}}}");
    Step();
    // Anchors are fractions of the screen: 200 / 2000 = 0.1 on the left. After the turn the area
    // ends at 1800 / 2000 = 0.9.
    EXPECT_EQ(Find<RectTransform>("Safe")->AnchorMin(), Vec2(0.1f, 0));
    // No event is sent and nothing is spawned again; one step must be enough for the component to
    // notice the new orientation.
    DeviceInfo::SetOrientation(DeviceInfo::ScreenOrientation::LandscapeRight);
    Step();
    EXPECT_EQ(Find<RectTransform>("Safe")->AnchorMax(), Vec2(0.9f, 1));
}

TEST_F(Components, APlaceholderGivesItsPlaceToACopy) {
    const auto screen = Spawn(R"(
        Badge: {Image: {}}
        Screen:
          Canvas:
          /Back: {}
          /Slot: {position: [10, 20], size: [30, 40], pivot: [0, 0], UITemplatePlaceholder: {template: Badge}}
          /Aid: {EditorOnly: {}}
          /Front: {})");
    Step();
    // Back, the copy and Front remain. The placeholder is replaced rather than joined by the copy,
    // and the EditorOnly object is removed.
    ASSERT_EQ(screen->GetTransform()->ChildCount(), 3);
    const auto copy = RectTransform::Of(Find<Image>("Slot"));
    EXPECT_EQ(copy->SiblingIndex(), 1);
    // With the pivot in the lower left corner the upper right one is position plus size: 10 + 30 =
    // 40 and 20 + 40 = 60. This proves that the copy took over the placeholder's rectangle, not
    // just its name.
    EXPECT_EQ(copy->OffsetMax(), Vec2(40, 60));
}

TEST_F(Components, ATouchDetectorLeavesItsOwnButtonsTheirTouches) {
    Spawn("Tip: {Canvas: {}, PassThroughTouchDetector: {}, /More: {size: [100, 100], Image: {}, Button: {}}}")
        ->GetComponent<PassThroughTouchDetector>()
        ->OnTouch += Noting("touch");
    Step();
    // The detector covers its surroundings but must stay silent for a touch on a button of its
    // own; the second click lands outside that button.
    Click(At("More"));
    EXPECT_THAT(TakeNotes(), IsEmpty());
    Click({5, 5});
    EXPECT_THAT(TakeNotes(), ElementsAre("touch"));
}

TEST_F(Components, ImagesOfOneSourceShareOneBlur) {
    const auto view = Spawn(R"(
        View:
          UIView:
          /Image$n:
            each: {n: [1, 2]}
            RawImage:
            TextureTag: picture
            BlurRawImage: {amount: 2, downScale: 2, useThreading: true})")
                          ->GetComponent<UIView>();
    view->SetTagContent("picture", Texture::Create(Bitmap(100, 60), "hall"));
    // The blur is computed on another thread, so it cannot be ready at once, and the test has to
    // step until it is.
    EXPECT_FALSE(Find<BlurRawImage>("Image2")->IsReady());
    ASSERT_TRUE(StepUntil([] { return Find<BlurRawImage>("Image2")->IsReady(); }));
    Find<BlurRawImage>("Image2")->ForceBlur();

    const auto cache = TextureCache::Instance();
    // The key contains the name of the source and both settings. Images that agree in these share
    // one entry, even after a forced repeat.
    const auto blurred = cache->Get("Blurred_hall_2_2");
    EXPECT_EQ(Find<RawImage>("Image1")->GetTexture(), blurred);
    EXPECT_EQ(Find<RawImage>("Image2")->GetTexture(), blurred);
    // The picture shrinks from 100 by 60 to 25 by 15, with four bytes for each pixel: 1500 bytes,
    // counted once although two images show it.
    EXPECT_EQ(cache->CacheSize(), 25 * 15 * 4);
    EXPECT_THROW(cache->Cache("Blurred_hall_2_2", blurred), std::invalid_argument);
    // The cache owns its textures, so destroying it destroys the blurred one too and empties the
    // reference held here.
    TextureCache::DestroySingleton();
    Step();
    EXPECT_FALSE(blurred);
}

TEST_F(Components, SharedMaterialsScrollOnTheirClockAndAreReusedById) {
    const auto cache = SharedMaterialCache::Instance();
    const auto water = CreateAsset<Material>();
    Clock* clock = TimeManager::DefaultClock();
    const auto flowing = cache->Get(water, {}, {0.5f, 0}, clock);
    EXPECT_EQ(cache->Get(water), flowing);
    Wait(3);
    clock->SetPaused(true);
    Wait(0.5);
    // Three seconds at 0.5 a second make 1.5, which is wrapped to 0.5. The half second after that
    // adds nothing because the clock is paused.
    EXPECT_NEAR(flowing->TextureOffset().x, 0.5f, 0.02f);

    const auto first = cache->Get(water, "first");
    EXPECT_NE(cache->Get(water, "second"), first);
    cache->Release(water, "first");
    // A released material is not thrown away but handed to the next id that asks for the same
    // source.
    EXPECT_EQ(cache->Get(water, "third"), first);
}

TEST_F(Components, ASkeletonSequenceRepeatsAndThenLoopsItsLastClip) {
    const auto skeleton = Spawn(R"(
        Cat:
          Skeleton: {clips: {wave: {length: 0.2}, doze: {length: 0.2}}}
          SkeletonSequence: {items: [{clip: wave, repeats: 2, delay: 0.1}, {clip: doze}], loopLastItem: true})")
                              ->GetComponent<Skeleton>();
    skeleton->Completed += [this](TrackEntry entry) { Note(entry.Name()); };
    // The delay applies to each repeat: two waves take 2 * (0.1 + 0.2) = 0.6 seconds, and the
    // dozes end at 0.8 and 1.0. The next would end at 1.2, so waiting 1.15 stays clear of both
    // ends.
    Wait(1.15);
    EXPECT_THAT(TakeNotes(), ElementsAre("wave", "wave", "doze", "doze"));
}

TEST_F(Components, TheFrameCounterDropsItsOldestSampleAlsoAfterBeingRead) {
    const auto counter = Add<FPSCounter>();
    counter->SetLimitSamples(2);
    int samples = 0;
    counter->OnFPSUpdated += [&](float fps, float) { samples += fps > 0; };
    for (const float fps : {60, 15, 30}) {
        // Stretches the frames to reach the wanted rate: for 15 the scale is 4, so each frame
        // takes four times as long as at 60.
        FrameTime::SetScale(60 / fps);
        ASSERT_TRUE(StepUntil([&, before = samples] { return samples > before; }));
        // Reading between samples must not disturb the order of arrival. If the values were left
        // sorted after 60 and 15, the next sample would push out 15 instead of the older 60. With
        // 15 and 30 left, the median is their mean, 22.5.
        counter->GetValues();
    }
    EXPECT_NEAR(counter->GetValues().min, 15, 1);
    EXPECT_NEAR(counter->GetValues().max, 30, 1);
    EXPECT_NEAR(counter->GetValues().median, 22.5f, 1);
}

TEST_F(Components, ADroppedTileSnapsIntoItsIsometricRow) {
    const auto map = Add<IsometricTemplateTileMap>();
    const auto tile = Add<TemplateTileMapTile>("Tile");
    map->DragAndDropTile(tile, {0.55f, 0.7f});
    EXPECT_EQ(tile->position.ToString(), "(2, 1)");
    EXPECT_EQ(tile->GetTransform()->Position(), Vec3(0.5f, 0.75f));
    // The tile was moved under a child of the map that stands for its row, so the path has two
    // parts. In the opposite direction there is no path, and the result is empty.
    EXPECT_EQ(FindPathToChild(map, tile), "-3/Tile");
    EXPECT_EQ(FindPathToChild(tile, map), std::nullopt);
}

}  // namespace
}  // namespace quillby::korvel
