/*
 * Takes the scene's data from the manager on waking and reports back once loaded.
 */
#include "game/scene_manager/scene_view.h"

#include "game/scene_manager/scene_manager.h"

namespace quillby::game {

void SceneView::OnAwake() {
    m_data = SceneManager::Instance()->SceneData();
}

void SceneView::SceneLoaded() {
    SceneManager::Instance()->SceneLoaded();
}

}  // namespace quillby::game
