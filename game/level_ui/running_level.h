#pragma once

#include "game/prelude.h"
#include "shared/config/board/board_enums.h"

namespace quillby::game {

// What the interface asks about the level on screen. There may be none, since popups and banners also stand alone.

class GameScene;
class GameStateManager;

// Null until a level has its rules.
Ref<GameStateManager> RunningSession();

// The rules' count of the running level's move refills, which picks the price of the next; 0 when none runs.
int RunningOutOfMovesCounter();

// Whether the session's rules give that power-up for nothing in its level. The session must have its rules.
bool IsPowerUpFree(const GameStateManager& session, PowerUpType type);

// Whether the scene's level is still playing the actions of a step of its rules.
bool IsPlayingActions(const GameScene& scene);

// The running level's move hint is taken down and shown again as the hints setting now says; nothing outside a level.
void RestartRunningLevelHints();

// Walking away from a level costs a life from its first move on, unless it was free to enter.
bool WillLoseLifeByLeaving();

// False before the login.
bool IsInSecretsMode();

}  // namespace quillby::game
