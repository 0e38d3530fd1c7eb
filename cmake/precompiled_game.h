#pragma once

// What nearly every file of the game and of the programs above it includes, compiled once for all of them: the
// prelude, and the player, the configuration and the drawing that most views and popups need. A change to any header
// in here compiles all of them again, so what goes in is what most of them include anyway.

#include "cmake/precompiled.h"
#include "engine/render/render_queue.h"
#include "engine/render/sprite.h"
#include "game/backend/player.h"
#include "game/prelude.h"
#include "shared/config/master_configuration.h"
