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

#ifdef QUILLBY_PRECOMPILED_CODE
namespace quillby::game::precompiled {
// What many files of the game would each make for the types above: the services that most of them reach, copies of
// the configurations, which are large, and the optional values and lists of the board's that they pass around. Where
// the precompiled header is compiled to code of its own, they are instantiated and compiled once, here, and a file
// that uses them makes none of it again.
inline void InstantiateShared() {
    [[maybe_unused]] auto player = Player::Instance();
    [[maybe_unused]] auto existingPlayer = Player::ExistingInstance();
    [[maybe_unused]] auto analytics = Analytics::Instance();
    const auto master = std::make_shared<MasterConfiguration>();
    [[maybe_unused]] auto masterCopy = std::make_shared<MasterConfiguration>(*master);
    const auto level = std::make_shared<LevelConfiguration>();
    [[maybe_unused]] auto levelCopy = std::make_shared<LevelConfiguration>(*level);
    std::optional<meta::MetaGameLevelManager::Results> results;
    [[maybe_unused]] auto resultsCopy = results;
    results = resultsCopy;
    [[maybe_unused]] std::optional<bool> flag;
    [[maybe_unused]] std::optional<Point> point;
    [[maybe_unused]] std::optional<GroupedTileType> tile;
    std::vector<Objective> objectives;
    objectives = std::vector<Objective>(objectives);
}
}  // namespace quillby::game::precompiled
#endif
