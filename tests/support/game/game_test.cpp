/*
 * Drives the whole game from a test, stepping it until a condition holds and then acting as a
 * player would. The boot methods chain: BootToLevel goes through BootToWorld, which launches and
 * passes the splash scene, and then hands over to OpenLevel and ReachTurn. Their waits go through
 * Reach, which turns a timeout into an exception. Several conditions given to Reach act as well as
 * look: they run again on later steps, and close popups, skip lessons or feed touches until the
 * way is free.
 */
#include "tests/support/game/game_test.h"

#include <stdexcept>

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/render_queue.h"
#include "engine/ui/controls/button.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/sdk/session_manager.h"
#include "game/content/localization/localized_text.h"
#include "game/content/localization/localizer.h"
#include "game/events/double_token/double_token_event_popup.h"
#include "game/events/win_streak/win_streak_event_popup.h"
#include "game/events/zudez_izad/zudez_izad_event_intro_popup.h"
#include "game/launch.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level_ui/running_level.h"
#include "game/popups/daily_login_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/world_scene.h"
#include "game/tutorial/ftue.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::test {
namespace {

using namespace game;

constexpr std::string_view PLAY_BUTTON = "PlayButton";

template <class Scene>
bool HasArrivedIn() {
    // Both are asked, so a scene that is already current while a change is still running does not
    // count as reached.
    return SceneManager::IsIn<Scene>() && !SceneManager::Instance()->IsChangingScene();
}

}  // namespace

GameTest::SecretsHome GameTest::SpawnSecretsHome(int width, int height) {
    using namespace engine;
    Screen::SetSize(width, height);
    // The doubled braces are fmt's escapes: for 1080 by 1920 the text begins with Map1080x1920:
    // and the camera's line holds {Camera: }.
    const Ref<SceneObject> screen = Spawn(fmt::format(R"(
Map{}x{}:
  /Camera: {{Camera: }}
  /Canvas: {{Canvas: }}
)",
                                                      width, height));
    const Ref<SceneObject> map =
        Instantiate(Assets::Require<SceneObject>("SecretsModeGameFlow"), screen->FindChild("Canvas"));
    const Ref<SceneObject> home = map->FindChild("Event");
    if (!home) throw std::runtime_error("The Secrets map has no home screen");
    home->SetActive(true);
    return {screen, map, home};
}

void GameTest::Launch(LaunchOptions options) {
    // The exchange stores the current run number and returns the one of the last launch. Equal
    // numbers mean that this run is launched already, and the options of the later call are
    // ignored. The field starts at 0, so a first launch counts on a run number other than 0.
    if (std::exchange(m_launchedRun, Application::RunNumber()) == Application::RunNumber()) return;
    if (options.cheats) UseDeveloperBuild();
    if (options.isOffline) engine::Device::OverrideReachability(NetworkReachability::NotReachable);
    // The published configuration has to be chosen before the Start below, and the terms before
    // the game itself launches.
    if (options.starSystem) standins::StandIns::Publish(standins::StandIns::Progression::StarSystem);
    standins::StandIns& standIns = standins::StandIns::Start();
    if (!options.asksForTerms) standIns.AcceptTermsUnseen();
    game::Launch();
    Step();
}

void GameTest::BootToSplash(LaunchOptions options) {
    Launch(options);
    // A finished login alone is not enough: a session restart, a scene change or a missing play
    // button each keeps the wait going.
    Reach("the play button", [] {
        return PlayerLoginSystem::HasFinished() && !GetPlayer().IsRestartingSession() && HasArrivedIn<SplashScene>() &&
               SceneObject::Find(PLAY_BUTTON);
    });
}

void GameTest::BootToWorld(LaunchOptions options) {
    Launch(options);
    // Without this return, a test already on the map would wait for the splash scene until Reach
    // gave up.
    if (HasArrivedIn<WorldScene>()) return;
    BootToSplash(options);
    SceneManager::Instance()->CurrentSceneView().As<SplashScene>()->StartGame();
    Reach("the world scene", HasArrivedIn<WorldScene>);
}

void GameTest::ArriveOnTheMap() {
    // Lessons and popups are cleared on each step before the check, as one can follow another. The
    // world scene is used without a null check, so it must be up already; ReadOnToTheMap does
    // check and can be called sooner.
    Reach("the end of the arrival on the map", [] {
        if (FTUE::IsRunning()) FTUE::Instance()->Skip();
        PopupHost::CloseAll();
        return !WorldScene::Instance()->IsEntryFlow() && SessionManager::Instance()->IsBillingInitialized();
    });
    // The first half second gives late popups time to come up, and the second lets their closing
    // play out.
    Wait(0.5);
    PopupHost::CloseAll();
    Wait(0.5);
}

void GameTest::ReadOnToTheMap() {
    bool isPressed = false;
    Reach("the end of the arrival on the map", [&isPressed] {
        // The default options leave skipTutorials false, so lessons are tapped through here, not
        // skipped.
        ReadOn({}, isPressed);
        const Ref<WorldScene> scene = WorldScene::Instance();
        return scene && !scene->IsEntryFlow() && !SceneManager::Instance()->IsChangingScene();
    });
}

// Skips a lesson or a cutscene, or else reads each of its lines and taps on, every other frame, taking the first
// answer where there is a choice.
void GameTest::ReadOn(LevelOptions options, bool& isPressed) {
    if (options.skipTutorials && FTUE::IsBlocking()) FTUE::Instance()->Skip();
    // A touch is fed only for a blocking lesson that closes by a tap; with skipTutorials none is
    // fed at all.
    if (options.skipTutorials || !FTUE::IsBlocking() || FTUE::CloseTrigger() != CloseTrigger::Tap) return;
    const auto answers = FTUE::Instance()->Root()->GetComponentsInChildren<Button>();
    const Vec2 point = answers.empty() ? Screen::Size() / 2 : ScreenPositionOf(answers.front());
    // A tap needs its press and its release on separate steps, so the caller keeps isPressed from
    // call to call. Starting from false, the first call presses, the second releases and the third
    // presses again.
    isPressed = !isPressed;
    Input::FeedTouch(Touch::MOUSE_ID, isPressed ? TouchPhase::Began : TouchPhase::Ended, point);
}

void GameTest::BootToLevel(int level, LevelOptions options) {
    BootToWorld();
    // In the level's own case, as a player who got there would be, and with that progress. The server is told
    // too, or the first answer in the level would take the progress, and the power-ups it opens, away.
    if (const auto place = GetMetaGame().Progression().GetChapterLevel(level - 1);
        place && place->chapterNumber != GetMetaGame().ChapterProgress()) {
        GetMetaGame().Cheats().SetChapterProgress(place->chapterNumber);
    }
    // Levels count from 1 and progress counts the levels won: to stand before level 12,
    // sagaProgress is 11.
    GetMetaGame().State().sagaProgress = level - 1;
    if (auto* servers = standins::StandIns::Start().GetServers()) {
        servers->gameServer.EditState(GetPlayer().UserId(),
                                      [level](meta::MetaGameSyncedSaveData& state) { state.sagaProgress = level - 1; });
    }
    // A player this far has met the win streak already, so the map does not introduce it.
    if (const auto streak = GetMetaGame().GetWinStreakEvent()) streak->TryJoinEvent();
    // The levels are tried from a map that greets with no daily reward, whose claim would change what they count.
    GetPlayer().MasterConfiguration()->economyConfig.dailyLoginBonusConfig.enabled = false;
    OpenLevel(level, options);
    ReachTurn(options);
}

void GameTest::OpenLevel(int level, LevelOptions options) {
    bool isPressed = false;
    Reach("a map that lets the player go", [level, options, &isPressed] {
        // Reading on comes before the attempt, so a blocking lesson moves forward on each step. A
        // false from OpenLevelFromMap only means another try later.
        ReadOn(options, isPressed);
        // A level of a later case can send the map away to fetch that case first.
        return WorldScene::Instance() && OpenLevelFromMap(level);
    });
}

void GameTest::ReachTurn(LevelOptions options) {
    bool isPressed = false;
    Reach("the player's turn", [options, &isPressed] {
        ReadOn(options, isPressed);
        const Ref<GameStateManager> session = RunningSession();
        const Ref<GameScene> scene = GameScene::Instance();
        // The order of the tests matters: `scene` is used only once a running session has been
        // found.
        return session && session->HasTurnEnded() && !scene->GameActionHandler()->IsBusy() && PopupHost::Empty() &&
               !scene->IsInputLocked();
    });
}

bool GameTest::OpenLevelFromMap(int level) {
    // A player with progress is greeted with the day's login reward first.
    if (const Ref<DailyLoginPopup> daily = PopupHost::Get<DailyLoginPopup>()) {
        // A popup that is still appearing is left for a later call to close. Either way this call
        // reports false, and the next one looks at everything again.
        if (!daily->IsAppearing()) daily->Close();
        return false;
    }
    // A new case's map can bring the win streak in again, and a map past the league's first level the race and its
    // double tokens.
    for (const Ref<Popup> introduction :
         {PopupHost::Get<WinStreakEventPopup>().As<Popup>(), PopupHost::Get<ZudezIzadEventIntroPopup>().As<Popup>(),
          PopupHost::Get<DoubleTokenEventPopup>().As<Popup>()}) {
        // The return below ends the loop, so one introduction is handled per call and the rest
        // wait for later steps.
        if (!introduction) continue;
        if (!introduction->IsAppearing()) introduction->Close();
        return false;
    }
    return WorldScene::Instance()->OpenLevel(level);
}

void GameTest::Reach(std::string_view what, const std::function<bool()>& condition, double seconds) {
    if (StepUntil(condition, seconds)) return;
    std::string popups;
    // Each name brings its own leading space, so with no popup open the message ends at the colon.
    for (const Ref<Popup>& popup : PopupHost::VisiblePopups()) popups += " " + popup->Name();
    throw std::runtime_error(fmt::format("The game did not reach {}. Open popups:{}", what, popups));
}

void GameTest::ExpectWordedAndDismissible(const std::function<Ref<Popup>()>& show, std::string_view button) {
    // Each way of closing gets a popup of its own: the first is closed by Escape, the second by
    // the button.
    for (const bool byKey : {true, false}) {
        const Ref<Popup> popup = show();
        // A failed ASSERT_TRUE leaves this method only; the test that called it goes on.
        ASSERT_TRUE(popup);
        Wait(0.8);
        for (const Ref<game::LocalizedText>& label : popup->GetComponentsInChildren<game::LocalizedText>()) {
            EXPECT_TRUE(Localizer::HasLocalization(label->LocalizationKey())) << label->HierarchyPath();
            // A brace left in the text means that a placeholder was not filled in.
            EXPECT_EQ(label->GetText().find('{'), std::string::npos) << label->HierarchyPath();
        }
        if (byKey) {
            Press(Key::Escape);
        } else {
            Click(popup->FindDescendant(button));
        }
        // Some fly their rewards home first.
        EXPECT_TRUE(StepUntil([&] { return !popup; }, 4)) << (byKey ? "Escape" : button);
        // Clears whatever is still open, such as a popup that failed to close, so it cannot get in
        // the way of the next round.
        PopupHost::CloseAll();
    }
}

void ExpectWholeOnTop(const engine::Ref<engine::SceneObject>& tooltip, const engine::Ref<engine::SceneObject>& panel,
                      const std::string& what, std::initializer_list<engine::Ref<engine::SceneObject>> keepClear) {
    using namespace engine;
    ASSERT_TRUE(tooltip) << what;
    Ref<RectTransform> screen;
    // Walks from the tooltip to the root and keeps the last RectTransform met, so the topmost one
    // serves as the screen.
    for (Ref<Transform> step = tooltip->GetTransform(); step; step = step->Parent()) {
        if (const Ref<RectTransform> rect = RectTransform::Of(step)) screen = rect;
    }
    const Rect shown = RectTransform::Of(tooltip)->WorldRect(), room = screen->WorldRect();
    // Half a unit of slack on each side keeps rounding from failing a tooltip that touches the
    // edge.
    EXPECT_GE(shown.Min().x, room.Min().x - 0.5f) << what;
    EXPECT_GE(shown.Min().y, room.Min().y - 0.5f) << what;
    EXPECT_LE(shown.Max().x, room.Max().x + 0.5f) << what;
    EXPECT_LE(shown.Max().y, room.Max().y + 0.5f) << what;
    for (const Ref<SceneObject>& control : keepClear) {
        ASSERT_TRUE(control) << what;
        EXPECT_FALSE(shown.Overlaps(RectTransform::Of(control)->WorldRect()))
            << what << ": it hides " << control->Name();
    }
    RenderQueue queue;
    // An index stands for the place in the drawing order, so a higher one lies on top. If nothing
    // of the tooltip is drawn, firstTip stays -1 and the last check fails, even where the panel
    // draws nothing, as -1 is not greater than -1.
    int lastOther = -1, firstTip = -1, index = 0;
    for (const RenderQueue::Item* item : queue.Collect()) {
        const Ref<Transform> drawn = item->node->GetTransform();
        // The tooltip is tested first because it may itself be a descendant of the panel, and
        // would then count among the things it must cover.
        if (drawn->IsChildOf(tooltip->GetTransform())) {
            if (firstTip < 0) firstTip = index;
        } else if (drawn->IsChildOf(panel->GetTransform())) {
            lastOther = index;
        }
        ++index;
    }
    // With two panel items and then two of the tooltip, 2 > 1 holds; one more panel item after
    // them makes it 2 > 4, which fails.
    EXPECT_GT(firstTip, lastOther) << what << ": something of the popup is drawn over the tooltip";
}

}  // namespace quillby::test
