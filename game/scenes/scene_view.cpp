/*
 * Fetches the scene change's data on waking, and tells the manager when loading ends.
 */
#include "game/scenes/scene_view.h"

#include "game/scenes/scene_manager.h"

namespace quillby::game {

void SceneView::OnAwake() {
    m_data = SceneManager::Instance()->SceneData();
}

void SceneView::SceneLoaded() {
    SceneManager::Instance()->SceneLoaded();
}

}  // namespace quillby::game
