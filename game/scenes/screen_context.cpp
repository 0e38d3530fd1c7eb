/*
 * Takes a snapshot of where the player is: the view's name and kind, with the last level's result
 * on the map or the running level's details in a game scene. Without a manager or a current view,
 * it is a default context.
 */
#include "game/services/screen_context.h"

#include "game/level/game_scene.h"
#include "game/level/level_state_manager.h"
#include "game/scene_manager/scene_manager.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/world_scene.h"

namespace quillby::game {

ScreenContext ScreenContext::Current() {
    const Ref<SceneManager> scenes = SceneManager::ExistingInstance();
    const Ref<SceneView> view = scenes ? scenes->CurrentSceneView() : nullptr;
    if (!view) return {};

    ScreenContext context{.sceneName = view->Name()};
    if (view.Is<SplashScene>()) context.kind = Kind::Splash;
    if (const Ref<WorldScene> world = view.As<WorldScene>()) {
        context.kind = Kind::World;
        context.levelEndReason = world->LevelResult();
    }
    if (const Ref<GameScene> scene = view.As<GameScene>()) {
        context.kind = Kind::Game;
        // Without a state manager the kind is still Game, but the level part keeps its defaults.
        if (const Ref<LevelStateManager> level = scene->LevelStateManager()) {
            // The input log is built only when asked for, so the lambda holds the level until
            // then.
            context.level = {.gamelogic = level->Gamelogic(),
                             .flow = scene->LevelFlow().get(),
                             .levelNumberOnStart = level->ProgressOnStart(),
                             .hintedMatches = level->SuggestedMovesMade(),
                             .inputLog = [level] { return level->GetCompressedMinimalInputLogBase64(); }};
        }
    }
    return context;
}

}  // namespace quillby::game
