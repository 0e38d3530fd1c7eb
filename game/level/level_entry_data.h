#pragma once

#include <memory>
#include <optional>

#include "game/backend/enter_level_response.h"
#include "game/common/level_type.h"
#include "game/flow_api/level_flow.h"
#include "game/services/analytics/analytics.h"
#include "shared/config/story/progression_configuration.h"

namespace quillby::game {

struct InputLog;

// Which level is played, and why.
struct LevelEntryData {
    EnterLevelResponse entryResponse;
    std::shared_ptr<ILevelFlow> levelFlow;  // may be null
    Analytics::LevelEntryScreen entryScreen = Analytics::LevelEntryScreen::None;
    Analytics::LevelStartInfo levelStartInfo;
    std::shared_ptr<const InputLog> inputLogToRun;  // makes the level a replay
    ShowLevelCompleted showLevelCompleted;
};

// What the level scene is loaded with.
struct GameSceneData {
    std::optional<Location> location;
    LevelType levelType = LevelType::None;
    LevelEntryData levelData;
    Ref<Texture> cachedBackgroundTexture;
    // Of a level that a cheat completes without playing it.
    std::optional<meta::MetaGameLevelManager::Results> cheatCompleteResults;
};

}  // namespace quillby::game
