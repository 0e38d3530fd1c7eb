/*
 * Answers questions about the running level through RunningSession, so that callers need not check
 * the scene, the session and its rules themselves. Without a level the answers fall back to null,
 * 0 or false.
 */
#include "game/level_ui/running_level.h"

#include "game/backend/player.h"
#include "game/level/game_action_handler.h"
#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "shared/meta/meta_game.h"
#include "shared/rules/gamelogic.h"

namespace quillby::game {

Ref<GameStateManager> RunningSession() {
    const Ref<GameScene> scene = GameScene::Instance();
    const Ref<GameStateManager> session = scene ? scene->GameStateManager() : nullptr;
    // A session that exists but is not initialized counts as none, because its rules may not be
    // there to ask.
    return session && session->Initialized() ? session : nullptr;
}

int RunningOutOfMovesCounter() {
    const Ref<GameStateManager> session = RunningSession();
    return session ? session->Gamelogic()->OutOfMovesCounter() : 0;
}

bool IsPowerUpFree(const GameStateManager& session, PowerUpType type) {
    return session.Gamelogic()->FreePowerUps().contains(type);
}

bool IsPlayingActions(const GameScene& scene) {
    return scene.GameActionHandler()->IsBusy();
}

void RestartRunningLevelHints() {
    if (const Ref<GameStateManager> session = RunningSession()) session->ResetSuggest();
}

bool WillLoseLifeByLeaving() {
    const Ref<GameStateManager> session = RunningSession();
    if (!session || session->GamePlayMovesMade() == 0) return false;
    const std::shared_ptr<ILevelFlow>& levelFlow = GameScene::Instance()->LevelFlow();
    // The scene is known to exist here, since RunningSession found the session through it. After
    // three moves an empty entry fee gives false, while a fee, or no level flow at all, gives
    // true.
    return !levelFlow || !levelFlow->EntryFee().empty();
}

bool IsInSecretsMode() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame && metaGame->GameState() == meta::GameState::Secrets;
}

}  // namespace quillby::game
