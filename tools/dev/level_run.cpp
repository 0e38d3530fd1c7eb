#include "tools/dev/level_run.h"

#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/flow/cheat_level_flow.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/services/game_events.h"
#include "game/tutorial/ftue.h"
#include "shared/config/levels/level_id.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/game_result.h"
#include "shared/rules/gamelogic.h"

namespace quillby::dev {

using namespace game;

void LevelRun::Start(const Options& options) {
    const Ref<LevelRun> run = SceneObject::Create("LevelRun")->AddComponent<LevelRun>();
    KeepAcrossScenes(run);
    run->m_options = options;
    RunRoutine(run, run->CoRun());
}

void LevelRun::EnterLevel(const Options& options) {
    const Ref<Player> player = Player::Instance();
    // The simulator's bot always makes the moves that a level prescribes.
    if (options.useBot) player->Data().localData.forcedMovesShown.clear();

    const auto& locations = player->MetaGame()->Progression().locations;
    const auto flow = std::make_shared<CheatLevelFlow>(LevelId::Make(LevelPackOrderId::Saga, options.number - 1),
                                                       locations.empty() ? nullptr : &locations.begin()->second, false);
    flow->SetSeed(options.seed);
    flow->StartNextLevel({});
}

Steps LevelRun::CoRun() {
    co_yield Co::WaitUntil(PlayerLoginSystem::HasFinished);
    try {
        EnterLevel(m_options);
    } catch (const std::exception& error) {
        Log::Error("--level {}: {}", m_options.number, error.what());
        Application::Quit();
        co_return;
    }

    co_yield Co::WaitUntil(
        [] { return GameScene::Instance() && GameScene::Instance()->GetGameStateManager()->IsLevelLoaded(); });
    const Ref<GameStateManager> session = GameScene::Instance()->GetGameStateManager();
    EventManager::Register<GameEvents::Ingame::LevelEnded>(this, [this](bool isWon) { m_hasPlayerLeft = !isWon; });
    session->SetTobbinSeed(m_options.seed);
    session->SetTobbinEnabled(m_options.useBot);

    while (session && !IsOver(*session)) {
        if (m_options.useBot && FTUE::IsBlocking()) FTUE::Instance()->Skip();
        co_yield {};
    }
    if (session) fmt::print("{}\n", ToJson(rules::GameResult::From(*session->Gamelogic())));
    Application::Quit();
}

bool LevelRun::IsOver(const GameStateManager& session) const {
    if (m_hasPlayerLeft) return true;
    return session.HasTurnEnded() &&
           (session.HasLevelCompleted() || (m_options.useBot && session.Gamelogic()->IsLevelFailed()));
}

}  // namespace quillby::dev
