#include "tools/panels/developer_buttons.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/popup_host.h"
#include "game/flow/base_game_flow.h"
#include "game/flow_api/game_flow.h"
#include "game/map/hud/progression_reward_box_button.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/tutorial/ftue.h"
#include "tests/support/game/game_test.h"
#include "tools/panels/cheats_popup.h"
#include "tools/panels/console.h"

namespace quillby::panels {
namespace {

class DeveloperButtonsTest : public test::GameTest {
protected:
    // Where an element stands on the screen, in pixels from the bottom left: its canvas covers the screen.
    static Rect OnScreen(const Ref<SceneElement>& element) {
        Ref<RectTransform> screen;
        for (Ref<Transform> step = element->GetTransform(); step; step = step->Parent()) {
            if (const Ref<RectTransform> rect = RectTransform::Of(step)) screen = rect;
        }
        const Rect room = screen->WorldRect(), shown = RectTransform::Of(element)->WorldRect();
        const Vec2 pixels{float(Screen::Width()), float(Screen::Height())};
        const auto toScreen = [&](Vec2 world) { return (world - room.Min()) / room.Size() * pixels; };
        return Rect::FromMinMax(toScreen(shown.Min()), toScreen(shown.Max()));
    }

    // Neither of the developer's buttons covers a control of the screen at hand, on three shapes of screen. There are
    // `atLeast` of them, so that the screen is known to be there whole.
    void ExpectClearOfTheControls(const std::string& where, std::size_t atLeast) {
        for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
            Screen::SetSize(width, height);
            const std::string size = fmt::format("{} at {}x{}", where, width, height);
            Step(3);
            const std::vector<Ref<Panel>> buttons = {FindObjectsOfType<DeveloperButtons>().at(0),
                                                     FindObjectsOfType<ConsoleUI>().at(0)};
            // What the player presses, and the reward box, which shows the level that opens it.
            std::vector<Ref<SceneElement>> controls;
            for (const Ref<Button>& button : FindObjectsOfType<Button>()) controls.push_back(button);
            for (const auto& box : FindObjectsOfType<game::ProgressionRewardBoxButton>()) controls.push_back(box);
            for (const Ref<SceneElement>& control : controls) {
                if (!RectTransform::Of(control)) continue;
                const Rect shown = OnScreen(control);
                for (const Ref<Panel>& button : buttons) {
                    ASSERT_GT(button->Area().Size().x, 0) << size;
                    EXPECT_FALSE(button->Area().Overlaps(shown))
                        << button->GetSceneObject()->Name() << " covers " << control->HierarchyPath() << " " << size;
                }
            }
            EXPECT_GE(controls.size(), atLeast) << size;
        }
    }
};

// On the story map and in a level the cheats' and the console's buttons stand clear of every control, such as the
// reward box and its count in the bottom right corner, on a wide, a narrow and a very wide screen.
TEST_F(DeveloperButtonsTest, CoverNoControlOfTheMapOrOfALevel) {
    BootToWorld({.cheats = true});
    // Far enough into the story for the whole of the map's HUD, with a reward box some levels ahead.
    GetPlayer().MasterConfiguration()->progressionConfig.useStarSystem = false;
    const Ref<CheatsPopup> cheats = CheatsPopup::Show();
    Step();
    cheats->Links().levelInput = "12";
    cheats->ApplyLevel();
    Step();
    cheats->Close();
    // The map opens again at the story's new place, after its chapter's opening.
    bool isPressed = false;
    Reach("the map again", [&isPressed] {
        ReadOn({}, isPressed);
        PopupHost::CloseAll();
        const Ref<game::WorldScene> map = game::WorldScene::Instance();
        return map && !map->IsEntryFlow() && !game::SceneManager::Instance()->IsChangingScene();
    });
    Wait(1);
    PopupHost::CloseAll();
    DeveloperButtons::Start();
    Console::Start();
    ExpectClearOfTheControls("on the map", 9);

    BootToLevel(12, {.skipTutorials = true});
    ExpectClearOfTheControls("in a level", 4);
}

// A click on a developer's window, come with the pointer's move in one frame, is the window's alone: no tap of the
// scene below, such as the one that reads a cutscene on, sees it.
TEST_F(DeveloperButtonsTest, KeepTheirClicksFromTheSceneBelow) {
    BootToWorld({.cheats = true});
    DeveloperButtons::Start();
    Step(3);
    const Vec2 onButton = FindObjectsOfType<DeveloperButtons>().at(0)->Area().Center();
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, onButton);
    Step();
    EXPECT_FALSE(Input::Touches().empty());
    EXPECT_TRUE(EventSystem::Touches().empty());
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, onButton);
    Step();
    EXPECT_TRUE(EventSystem::Touches().empty());
}

// The map's cheats button opens the player's cheats, unless a lesson wants another button pressed.
TEST_F(DeveloperButtonsTest, TheMapsCheatsButtonOpensTheCheatsWhenTheLessonAllows) {
    BootToWorld({.cheats = true});
    StartPanels();
    Step();
    const Ref<game::BaseGameFlow> gameFlow(dynamic_cast<game::BaseGameFlow*>(game::IGameFlow::Current().Get()));
    ASSERT_TRUE(gameFlow);

    game::FTUE::Instance()->ForceAction(UIAction::PlayButton, {}, false, false);
    gameFlow->ShowCheats();
    Step();
    EXPECT_TRUE(FindObjectsOfType<CheatsPopup>().empty());

    game::FTUE::Instance()->ClearForcedAction();
    gameFlow->ShowCheats();
    gameFlow->ShowCheats();
    Step();
    EXPECT_EQ(FindObjectsOfType<CheatsPopup>().size(), 1);
}

}  // namespace
}  // namespace quillby::panels
