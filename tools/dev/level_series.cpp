#include "tools/dev/level_series.h"

#include "engine/platform/device.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/tutorial/ftue.h"
#include "shared/config/levels/level_id.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/gamelogic.h"
#include "tools/dev/level_run.h"

namespace quillby::dev {

using namespace game;

void LevelSeries::Start(int levelCount) {
    const Ref<LevelSeries> series = SceneObject::Create("LevelSeries")->AddComponent<LevelSeries>();
    KeepAcrossScenes(series);
    series->m_levelCount = levelCount;
    RunRoutine(series, series->CoRun());
}

Steps LevelSeries::CoRun() {
    co_yield Co::WaitUntil(PlayerLoginSystem::HasFinished);
    const int sagaLength = Player::Instance()->MetaGame()->Progression().GetLevelCount(LevelPackOrderId::Saga);
    for (int index = 0; index < m_levelCount && sagaLength > 0; ++index) co_yield CoPlay(index % sagaLength + 1);
    Application::Quit();
}

Steps LevelSeries::CoPlay(int number) {
    const Ref<GameScene> previous = GameScene::Instance();
    try {
        LevelRun::EnterLevel({.number = number, .seed = number, .useBot = true});
    } catch (const std::exception& error) {
        Log::Error("--levels, level {}: {}", number, error.what());
        co_return;
    }
    co_yield Co::WaitUntil([previous] {
        const Ref<GameScene> scene = GameScene::Instance();
        return scene && scene != previous && scene->GetGameStateManager()->IsLevelLoaded();
    });
    const Ref<GameStateManager> session = GameScene::Instance()->GetGameStateManager();
    session->SetTobbinSeed(number);
    session->SetTobbinEnabled(true);
    const auto isOver = [&session] {
        return session->HasTurnEnded() && (session->HasLevelCompleted() || session->Gamelogic()->IsLevelFailed());
    };
    // Nobody reads what a level shows on its way: lessons, and the offer of moves once it is lost.
    while (session && !isOver()) {
        if (FTUE::IsBlocking()) FTUE::Instance()->Skip();
        if (!PopupHost::Empty()) PopupHost::CloseAll();
        co_yield {};
    }
    constexpr double MEGABYTE = 1 << 20;
    fmt::print("level {:3} {:4} {:7.1f} MB {:7.1f} MB allocated\n", number,
               session && session->HasLevelCompleted() ? "won" : "lost",
               static_cast<double>(engine::Device::UsedMemoryBytes()) / MEGABYTE,
               static_cast<double>(engine::Device::AllocatedBytes()) / MEGABYTE);
    std::fflush(stdout);
}

}  // namespace quillby::dev
