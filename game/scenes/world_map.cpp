/*
 * Lets other code ask about the world map and act on it without holding the scene itself. Each
 * call looks up WorldScene's current instance afresh and passes the request on. Without a map, the
 * queries give a neutral answer such as false, zero, nullopt or an empty routine, whereas
 * RestartScene and CoReloadScene need the map to exist.
 */
#include "game/flow_api/game_flow.h"

#include "game/scene_manager/scene_manager.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/world_scene.h"

namespace quillby::game {

void ChapterTransitionSettings::Describe(Fields<ChapterTransitionSettings>& fields) {
    FIELD(doMapZoomOut);
    FIELD(doMapZoomIn);
    FIELD(loadingScreen);
}

bool WorldMap::IsUp() {
    return bool(WorldScene::Instance());
}

bool WorldMap::IsShowing() {
    // Both are asked because the map's object and the scene manager's current scene need not
    // change at the same moment.
    return SceneManager::IsIn<WorldScene>() && IsUp();
}

bool WorldMap::IsCurrentScene() {
    return SceneManager::IsIn<WorldScene>();
}

bool WorldMap::IsEntryFlow() {
    const Ref<WorldScene> scene = WorldScene::Instance();
    return scene && scene->IsEntryFlow();
}

bool WorldMap::HasArrived() {
    const Ref<WorldScene> scene = WorldScene::Instance();
    // Not the opposite of IsEntryFlow: with no map both are false.
    return scene && !scene->IsEntryFlow();
}

bool WorldMap::IsChapterCompleting() {
    const Ref<WorldScene> scene = WorldScene::Instance();
    return scene && scene->IsChapterCompleting();
}

bool WorldMap::IsReloadingScene() {
    const Ref<WorldScene> scene = WorldScene::Instance();
    return scene && scene->IsReloadingScene();
}

Routine WorldMap::FinishZoomInLocation() {
    const Ref<WorldScene> scene = WorldScene::Instance();
    return scene ? scene->FinishZoomInLocation() : Routine();
}

std::optional<int> WorldMap::SceneStartChapterProgress() {
    const Ref<WorldScene> scene = WorldScene::Instance();
    // Nullopt sets a missing map apart from a progress of 0; the two ids below use 0 for that
    // instead.
    return scene ? std::optional<int>(scene->SceneStartChapterProgress()) : std::nullopt;
}

int WorldMap::SceneStartChapterId() {
    const Ref<WorldScene> scene = WorldScene::Instance();
    return scene ? scene->SceneStartChapterId() : 0;
}

int WorldMap::SceneStartSecretReportId() {
    const Ref<WorldScene> scene = WorldScene::Instance();
    return scene ? scene->SceneStartSecretReportId() : 0;
}

void WorldMap::SetInputEnabled(bool enabled, const std::string& lockId) {
    // With no map the lock is dropped, not kept for the next one.
    if (WorldScene::Instance()) WorldScene::Instance()->SetInputEnabled(enabled, lockId);
}

bool WorldMap::IsInputLocked() {
    const Ref<WorldScene> scene = WorldScene::Instance();
    // A missing map counts as not locked.
    return scene && !scene->IsInputEnabled();
}

bool WorldMap::IsReloading() {
    const Ref<WorldScene> scene = WorldScene::Instance();
    return scene && scene->IsReloadingScene();
}

bool WorldMap::TryShowStarSystemTutorial() {
    return WorldScene::Instance() && WorldScene::Instance()->TryShowStarSystemTutorial();
}

Routine WorldMap::ChapterCompleted(const Chapter& chapter) {
    return WorldScene::Instance() ? WorldScene::Instance()->ChapterCompleted(chapter) : Routine();
}

void WorldMap::RestartScene(const std::string& locationId) {
    // The instance is used unchecked here and in CoReloadScene, so callers make sure that the map
    // is up.
    WorldScene::Instance()->RestartScene(locationId);
}

Steps WorldMap::CoReloadScene(std::string locationId, std::optional<ChapterTransitionSettings> settings) {
    return WorldScene::Instance()->CoReloadScene(std::move(locationId), std::move(settings));
}

bool WorldMap::OpenLevel(int levelNumber) {
    const Ref<WorldScene> scene = WorldScene::Instance();
    return scene && scene->OpenLevel(levelNumber);
}

Steps WorldMap::CoTryShowWelcomeBackGift(bool fromPopup) {
    // Without a map the routine ends at once, so it can be awaited from anywhere.
    if (const Ref<WorldScene> scene = WorldScene::Instance()) co_yield scene->CoTryShowWelcomeBackGiftPopup(fromPopup);
}

bool WorldMap::CameFromMapOrSplash() {
    return SceneManager::CameFrom<SplashScene>() || SceneManager::CameFrom<WorldScene>();
}

}  // namespace quillby::game
