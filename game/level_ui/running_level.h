#pragma once

#include "game/prelude.h"

namespace quillby::game {

// What the interface asks about the level on screen. There may be none, since popups and banners also stand alone.

class GameStateManager;

// Null until a level has its rules.
Ref<GameStateManager> RunningSession();

// The running level's move hint is taken down and shown again as the hints setting now says; nothing outside a level.
void RestartRunningLevelHints();

// Walking away from a level costs a life from its first move on, unless it was free to enter.
bool WillLoseLifeByLeaving();

// False before the login.
bool IsInSecretsMode();

}  // namespace quillby::game
