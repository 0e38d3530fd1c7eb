#include "tools/dev/debug_hotkeys.h"

#include "engine/ui/controls/text_field.h"
#include "engine/ui/events/event_system.h"
#include "game/events/profile_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "tests/support/game/game_test.h"
#include "tools/panels/cheats_popup.h"

namespace quillby::dev {
namespace {

using engine::EventSystem;
using engine::Key;
using engine::Ref;
using engine::TextField;
using game::ProfilePopup;
using game::SceneManager;
using game::WorldScene;
using korvel::PopupHost;

class DebugHotkeysTest : public test::GameTest {
protected:
    DebugHotkeysTest() {
        BootToWorld({.cheats = true});
        ReadOnToTheMap();
        StartDebugHotkeys();
        m_profile = PopupHost::Show<ProfilePopup>();
        Wait(0.5);
        m_field = m_profile->GetComponentInChildren<TextField>();
    }

    Ref<ProfilePopup> m_profile;
    Ref<TextField> m_field;
};

TEST_F(DebugHotkeysTest, KeysTypedIntoTheGamesOwnFieldAreLeftToIt) {
    ASSERT_TRUE(m_field);
    Click(m_field);
    ASSERT_TRUE(TextField::IsAnyEdited());
    m_field->SetText("Inspector");
    const Ref<WorldScene> map = WorldScene::Instance();

    for (const Key key : {Key::End, Key::Backspace, Key::P, Key::F1}) Press(key);
    Step(3);
    ASSERT_TRUE(m_profile && !SceneManager::Instance()->IsChangingScene())
        << "the scene was loaded again under the player's typing";
    EXPECT_EQ(WorldScene::Instance(), map);
    EXPECT_EQ(m_field->GetText(), "Inspecto");
    EXPECT_GT(engine::FrameTime::Scale(), 0) << "the game froze under the player's typing";

    // Once the field lets the keys go, Backspace loads the map again.
    EventSystem::SetSelected(nullptr);
    Step();
    Press(Key::Backspace);
    Reach("the map loaded again", [&] { return !m_profile && WorldScene::Instance() != map; });
}

// Backspace leaves the map alone while the cheats panel is open over it, and loads it again once the panel is closed.
TEST_F(DebugHotkeysTest, BackspaceKeepsTheMapUnderTheCheats) {
    const Ref<WorldScene> map = WorldScene::Instance();
    const Ref<panels::CheatsPopup> cheats = panels::CheatsPopup::Show();
    Step();
    Press(Key::Backspace);
    Step(3);
    EXPECT_FALSE(SceneManager::Instance()->IsChangingScene());
    EXPECT_EQ(WorldScene::Instance(), map);
    EXPECT_TRUE(cheats && m_profile);

    cheats->Close();
    Step();
    Press(Key::Backspace);
    Reach("the map loaded again", [&] { return !m_profile && WorldScene::Instance() != map; });
}

// In a level the slash, the keypad's divide, runs the game fast in a few frames a second, and back again.
class DebugHotkeysInALevel : public test::GameTest {};

TEST_F(DebugHotkeysInALevel, SlashFastForwardsInFewFrames) {
    BootToWorld({.cheats = true});
    BootToLevel(1, {.skipTutorials = true});
    StartDebugHotkeys();
    Step();
    auto& clock = *game::GameTimeManager::GameClock();
    Press(Key::Slash);
    Step();
    EXPECT_EQ(clock.TimeScale(), 100);
    EXPECT_EQ(engine::FrameTime::TargetFrameRate(), 5);
    Press(Key::Slash);
    Step();
    EXPECT_EQ(clock.TimeScale(), 1);
    EXPECT_EQ(engine::FrameTime::TargetFrameRate(), 0);
}

}  // namespace
}  // namespace quillby::dev
