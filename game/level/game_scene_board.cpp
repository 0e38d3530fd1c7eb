// The board in the level scene: its view and its input, hidden until the loading screen has gone.

#include "game/board_view/grid_view.h"
#include "game/level/game_scene.h"
#include "game/level/grid_input.h"

namespace quillby::game {

void GameScene::CreateGridView() {
    m_gridView = Instantiate(m_templates.gridView, this);
    m_gridInput = m_gridView->GetOrAddComponent<game::GridInput>();
}

// All stays hidden until the loading screen has gone.
void GameScene::LevelLoaded() {
    m_gridView->SetActive(false);
    SetHudActive(false);
    SceneLoaded();
}

}  // namespace quillby::game
