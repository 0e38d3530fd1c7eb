#pragma once

// The first include of a game header: the engine and the framework under their bare names, and the game's clocks.
// `rules::` and `meta::` are written out.

#include "framework/korvel.h"
#include "game/common/game_time_manager.h"

namespace quillby::game {
using namespace korvel;
}
