/*
 * Lets code outside the level ask about the level in progress and pass a purchase on to it,
 * through the scene's GameStateManager; with no scene a purchase is dropped.
 */
#include "game/services/running_level.h"

#include "game/level/game_scene.h"
#include "game/level/game_state_manager.h"
#include "game/scene_manager/scene_manager.h"

namespace quillby::game {
namespace {

Ref<GameStateManager> Level() {
    const Ref<GameScene> scene = GameScene::Instance();
    return scene ? scene->GameStateManager() : nullptr;
}

}  // namespace

bool RunningLevel::IsShowing() {
    return SceneManager::IsIn<GameScene>();
}

std::optional<int64_t> RunningLevel::ConsumableAmount(const std::string& type) {
    const Ref<GameStateManager> level = Level();
    // A level that was won or lost counts as none: nullopt means there is no amount to give, which
    // differs from an amount of zero.
    if (!level || !level->Gamelogic() || level->HasLevelEnded()) return std::nullopt;
    return level->GetConsumableAmount(type);
}

void RunningLevel::HardIAPPurchased(const std::string& id) {
    if (const Ref<GameStateManager> level = Level()) level->HardIAPPurchased(id);
}

}  // namespace quillby::game
