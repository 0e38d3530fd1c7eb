/*
 * Touches the run-long services in a fixed order before it loads the splash scene, and can swap
 * the build information for the one parsed from the `gameConfig_dev` asset.
 */
#include "game/launch.h"

#include "engine/scene/scenes.h"

#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/content/localization/localizer.h"
#include "game/services/os_manager.h"

namespace quillby::game {

void Launch() {
    Player::Instance();
    SessionManager::Instance();
    Localizer::Instance();
    OSManager::Instance();
    Scenes::Load("splash");
}

void UseDeveloperBuild() {
    BuildInfo::Set(FromJson<BuildInfo>(Assets::Require<TextAsset>("gameConfig_dev")->Text(), "gameConfig_dev"));
}

}  // namespace quillby::game
