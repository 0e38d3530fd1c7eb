#include "tools/dev/level_series.h"

#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/ui/events/event_system.h"
#include "game/backend/player.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/scenes/scene_manager.h"
#include "game/scenes/world_scene.h"
#include "game/tutorial/ftue.h"
#include "shared/config/levels/level_id.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/gamelogic.h"
#include "tools/dev/launch_timer.h"

namespace quillby::dev {

using namespace game;

namespace {

// Seconds on the wall clock that the way from one level back to the map and into the next may take before the series
// gives up. Headless frames come as fast as they go, so a count of them would not wait for the stand-in servers.
constexpr double TIMEOUT_SECONDS = 120;

// Frames that a popup may stay on top while the back key is pressed on it, before it is closed outright.
constexpr int BACK_PRESSES = 60 * 10;

}  // namespace

// Nobody reads what the series shows on its way: lessons, the offer of moves once a level is lost, the win, the quests
// paid out on the map and the case file. The back key answers a popup as its close button would, so that what waits
// for it goes on; one that has no such button is closed.
void LevelSeries::AnswerScreen() {
    if (FTUE::IsBlocking()) FTUE::Instance()->Skip();
    if (Input::IsKeyHeld(Key::Escape)) return Input::FeedKey(Key::Escape, false);
    const Ref<Popup> top = PopupHost::TopmostPopup();
    if (!top || top->IsAppearing() || top->IsDisappearing()) return;
    m_backPresses = top == m_answered ? m_backPresses + 1 : 0;
    m_answered = top;
    if (m_backPresses < BACK_PRESSES) {
        Input::FeedKey(Key::Escape, true);
    } else {
        top->Close();
    }
}

Ref<LevelSeries> LevelSeries::Start(int levelCount, bool quitsWhenDone) {
    const Ref<LevelSeries> series = SceneObject::Create("LevelSeries")->AddComponent<LevelSeries>();
    KeepAcrossScenes(series);
    series->m_levelCount = levelCount;
    series->m_quitsWhenDone = quitsWhenDone;
    RunRoutine(series, series->CoRun());
    return series;
}

void LevelSeries::Stop() {
    m_isOver = true;
    if (m_quitsWhenDone) Application::Quit();
}

// The player's next level while the story has one, else the story's levels again from the first.
int LevelSeries::NextLevelNumber() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const int sagaLength = metaGame->Progression().GetLevelCount(LevelPackOrderId::Saga);
    if (sagaLength <= 0) return 0;
    if (!metaGame->IsEndOfLevelContent()) return metaGame->CurrentLevelNumber();
    return m_replays++ % sagaLength + 1;
}

Steps LevelSeries::CoRun() {
    // The first screen's button leads to the map, which opens every level of the series.
    co_yield Co::WaitUntil([] { return LivePlayButton() != nullptr; });
    const Vec2 play = EventSystem::ScreenPositionOf(LivePlayButton());
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Began, play);
    co_yield {};
    Input::FeedTouch(Touch::MOUSE_ID, TouchPhase::Ended, play);

    // Each level starts from the map, and so does the end.
    for (;;) {
        const double start = WallSeconds();
        const auto isStuck = [start] { return WallSeconds() - start > TIMEOUT_SECONDS; };
        co_yield Co::WaitUntil([&] {
            AnswerScreen();
            return (WorldScene::Instance() && !GameScene::Instance() && !SceneManager::Instance()->IsChangingScene()) ||
                   isStuck();
        });
        if (isStuck()) {
            Log::Error("--levels: the map did not come back after {} levels", m_results.size());
            break;
        }
        if (static_cast<int>(m_results.size()) >= m_levelCount) break;
        const int number = NextLevelNumber();
        bool isOpened = false;
        co_yield Co::WaitUntil([&] {
            if (number <= 0 || isStuck()) return true;
            AnswerScreen();
            const Ref<WorldScene> map = WorldScene::Instance();
            isOpened = map && !SceneManager::Instance()->IsChangingScene() && map->OpenLevel(number);
            return isOpened;
        });
        if (!isOpened) {
            Log::Error("--levels: the map did not open level {} after {} levels", number, m_results.size());
            break;
        }
        co_yield CoPlay(number);
    }
    Stop();
}

Steps LevelSeries::CoPlay(int number) {
    const double start = WallSeconds();
    co_yield Co::WaitUntil([start] {
        const Ref<GameScene> scene = GameScene::Instance();
        return (scene && !SceneManager::Instance()->IsChangingScene() && scene->GetGameStateManager() &&
                scene->GetGameStateManager()->IsLevelLoaded()) ||
               WallSeconds() - start > TIMEOUT_SECONDS;
    });
    const Ref<GameScene> scene = GameScene::Instance();
    if (!scene || !scene->GetGameStateManager() || !scene->GetGameStateManager()->IsLevelLoaded()) {
        Log::Error("--levels, level {}: it did not load", number);
        co_return;
    }
    const Ref<GameStateManager> session = scene->GetGameStateManager();
    session->SetTobbinSeed(static_cast<int>(m_results.size()) + 1);
    session->SetTobbinEnabled(true);
    const auto isOver = [&session] {
        return session->HasTurnEnded() && (session->HasLevelCompleted() || session->Gamelogic()->IsLevelFailed());
    };
    while (session && !isOver()) {
        AnswerScreen();
        co_yield {};
    }
    const Played played{.number = number,
                        .isWon = session && session->HasLevelCompleted(),
                        .usedBytes = engine::Device::UsedMemoryBytes(),
                        .allocatedBytes = engine::Device::AllocatedBytes()};
    m_results.push_back(played);
    constexpr double MEGABYTE = 1 << 20;
    fmt::print("level {:3} {:4} {:7.1f} MB {:7.1f} MB allocated\n", number, played.isWon ? "won" : "lost",
               static_cast<double>(played.usedBytes) / MEGABYTE, static_cast<double>(played.allocatedBytes) / MEGABYTE);
    std::fflush(stdout);
}

}  // namespace quillby::dev
