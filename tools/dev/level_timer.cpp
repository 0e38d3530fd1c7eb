#include "tools/dev/level_timer.h"

#include "engine/input/input.h"
#include "engine/ui/events/event_system.h"
#include "game/content/content_database.h"
#include "game/flow_api/game_flow.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/level/grid_input.h"
#include "game/level_ui/popups/level_exit_popup.h"
#include "game/scene_manager/scene_manager.h"
#include "game/tutorial/ftue.h"
#include "shared/config/levels/level_id.h"
#include "tools/dev/launch_timer.h"

namespace quillby::dev {

using namespace game;

namespace {

// A level whose scene has taken over the screen, with its board laid out.
bool IsLevelOnScreen() {
    const Ref<GameScene> scene = GameScene::Instance();
    if (!scene || SceneManager::Instance()->IsChangingScene()) return false;
    const Ref<GameStateManager> session = scene->GameStateManager();
    return session && session->IsLevelLoaded();
}

// A level on screen whose board would take a swap now; a lesson may still tell which one.
bool DoesBoardTakeInput() {
    const Ref<GameScene> scene = GameScene::Instance();
    return IsLevelOnScreen() && !scene->IsInputLocked() && scene->GridInput()->IsInputEnabled();
}

}  // namespace

void LevelTimer::Start(int number) {
    const Ref<LevelTimer> timer = SceneObject::Create("LevelTimer")->AddComponent<LevelTimer>();
    KeepAcrossScenes(timer);
    timer->m_number = number;
    RunRoutine(timer, timer->CoRun());
}

Steps LevelTimer::CoRun() {
    co_yield Co::WaitUntil([] { return LivePlayButton() != nullptr; });
    const Vec2 play = EventSystem::ScreenPositionOf(LivePlayButton());
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, play);
    co_yield {};
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, play);

    // A level that is not there would never come on screen. It is asked for as the map asks for it, before the clock
    // starts, and a download that fails is not tried again.
    co_yield Co::WaitUntil([] { return WorldMap::IsUp() && !SceneManager::Instance()->IsChangingScene(); });
    const auto isThere = std::make_shared<std::optional<bool>>();
    ContentDatabase::EnsureLevelExists(LevelId::Make(LevelPackOrderId::Saga, m_number - 1),
                                       [isThere](bool exists) { *isThere = exists; });
    co_yield Co::WaitUntil([isThere] {
        if (!isThere->has_value() && !PopupHost::Empty()) PopupHost::CloseAll();
        return isThere->has_value();
    });
    if (!**isThere) {
        Log::Error("--time-level {}: there is no such level", m_number);
        Application::Quit(1);
        co_return;
    }

    // The map's hotspots reach only the quests that the player has come to, so the level is opened as the developer
    // build opens any.
    double wallStart = 0;
    double workStart = 0;
    co_yield Co::WaitUntil([&] {
        if (!WorldMap::IsUp() || SceneManager::Instance()->IsChangingScene()) return false;
        // A new player's arrival tells the story first; nobody reads it here.
        if (FTUE::IsBlocking()) FTUE::Instance()->Skip();
        wallStart = WallSeconds();
        workStart = ThreadSeconds();
        return WorldMap::OpenLevel(m_number);
    });
    const int firstFrame = FrameTime::FrameCount();

    // Opening ends with the level's first frame on screen; what follows is its banner, played out as nobody taps it.
    co_yield Co::WaitUntil(IsLevelOnScreen);
    co_yield {};
    fmt::print("Level {} was on screen {:.3f} s after the press, with {:.3f} s of work, in {} frames\n", m_number,
               WallSeconds() - wallStart, ThreadSeconds() - workStart, FrameTime::FrameCount() - firstFrame);

    // A lesson that waits for a tap before the board is free is read at once.
    bool hadLesson = false;
    co_yield Co::WaitUntil([&] {
        if (FTUE::IsBlocking() && !DoesBoardTakeInput()) {
            hadLesson = true;
            FTUE::Instance()->Skip();
        }
        return DoesBoardTakeInput();
    });
    fmt::print(
        "Level {} took input {:.3f} s after the press, with {:.3f} s of work, in {} frames, after its banner{}\n",
        m_number, WallSeconds() - wallStart, ThreadSeconds() - workStart, FrameTime::FrameCount() - firstFrame,
        FTUE::IsBlocking() || hadLesson ? " and with a lesson on" : "");

    // Then the player gives up, as from the pause button, and goes back to the map.
    GameScene::Instance()->GameStateManager()->ExitLevel();
    co_yield Co::WaitUntil([] { return PopupHost::Get<LevelExitPopup>() != nullptr; });
    const double wallLeave = WallSeconds();
    const double workLeave = ThreadSeconds();
    const int leaveFrame = FrameTime::FrameCount();
    PopupHost::Get<LevelExitPopup>()->GiveUp();
    co_yield Co::WaitUntil([] {
        if (!WorldMap::IsUp() || SceneManager::Instance()->IsChangingScene() || GameScene::Instance()) return false;
        if (!PopupHost::Empty()) PopupHost::CloseAll();
        return !WorldMap::IsInputLocked();
    });
    fmt::print("The map took input {:.3f} s after giving up, with {:.3f} s of work, in {} frames\n",
               WallSeconds() - wallLeave, ThreadSeconds() - workLeave, FrameTime::FrameCount() - leaveFrame);
    std::fflush(stdout);
    Application::Quit();
}

}  // namespace quillby::dev
