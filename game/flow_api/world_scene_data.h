#pragma once

#include <memory>
#include <optional>

#include "game/common/level_end_reason.h"
#include "game/common/level_type.h"
#include "game/prelude.h"
#include "shared/meta/managers/level_manager.h"

namespace quillby::game {

class ILevelFlow;
struct SceneChangeSettings;

// What a level leaves behind for the map. Without it the map starts as from the splash. It stands apart from the
// level flow's interface, which names it only by reference, so that a file that asks a flow about the map compiles
// none of it.
struct WorldSceneData {
    // What the map that is up started with; null without one. Defined beside the world scene, so that the features
    // read what the last level left without including the scene.
    static const WorldSceneData* Current();

    std::shared_ptr<ILevelFlow> levelFlow;
    LevelType levelType = LevelType::None;
    LevelEndReason levelEndReason = LevelEndReason::None;
    bool lostLife = false;
    std::optional<meta::MetaGameLevelManager::Results> levelResults;
    Ref<Texture> cachedLevelBackground;
};

// Opens the map, with what a level left behind or, without it, as from the splash. Defined beside the world scene.
Routine LoadWorldScene(std::optional<WorldSceneData> data, const SceneChangeSettings& settings);

}  // namespace quillby::game
