#pragma once

// What nearly every file of the game and of the programs above it includes, compiled once for all of them: the prelude,
// and the player, the configuration and the drawing that most views and popups need; the meta-game's operations and
// events, a level's configuration, the animation and the web requests that the services and views below most files
// bring in; and the analytics that the features report to. The flows' interfaces stay out, so that a room below them
// cannot use them without an include that shows. A change to any header in here compiles all of them again, so what
// goes in is what most of them include anyway, and none of the features' own headers.

#include "cmake/precompiled.h"
#include "engine/animation/animation.h"
#include "engine/animation/clip.h"
#include "engine/animation/curve.h"
#include "engine/animation/rig.h"
#include "engine/platform/web_request.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "game/backend/player.h"
#include "game/prelude.h"
#include "game/services/analytics/analytics.h"
#include "shared/config/board/level_configuration.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/events/event_manager.h"
#include "shared/meta/level_flow_handlers.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/operations/event_operations.h"
#include "shared/meta/operations/inventory_operations.h"
