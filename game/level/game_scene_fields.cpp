// What the level scene's template sets: its own fields, and the templates that it makes the level's parts from.

#include "engine/animation/animation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/board_view/effects/suggestion_highlight.h"
#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/boosters/planes/plane_visuals_controller.h"
#include "game/level/game_scene.h"
#include "game/level_ui/banners/event_level_end_banner.h"
#include "game/level_ui/banners/event_objectives_banner.h"
#include "game/level_ui/banners/out_of_moves_banner.h"
#include "game/level_ui/ingame_ui_manager.h"
#include "game/level_ui/power_up_info_tooltip.h"

namespace quillby::game {

// ChooseVariant picks among these four by the look of the level, so a new look needs an entry here
// as well as a member in the struct.
void GameScene::Variants::Describe(Fields<Variants>& fields) {
    FIELD(normal);
    FIELD(hard);
    FIELD(extreme);
    FIELD(secrets);
}

// Most entries are typed components, so Instantiate returns the component itself. levelObjectives
// and powerUpButton hold plain scene objects in several looks, and their users fetch the component
// from the new object.
void GameScene::Templates::Describe(Fields<Templates>& fields) {
    FIELD(gridView);
    FIELD(levelObjectives);
    FIELD(powerUpButton);
    FIELD(zudezIzadObjectiveTemplate);
    FIELD(zudezIzadLevelEndTemplate);
    FIELD(outOfMovesTemplate);
    FIELD(suggestionHighlight);
    FIELD(planeVisuals);
}

void GameScene::Describe(Fields<GameScene>& fields) {
    // Brings in the fields of SceneView too, which the list below does not repeat.
    fields.Base<SceneView>();
    FIELD(m_templates);
    FIELD(m_inputLockGroups);
    FIELD(m_hudCanvas);
    FIELD(m_hudCanvasGroups);
    FIELD(m_bannerRoot);
    FIELD(m_uiManager);
    FIELD(m_levelBackgroundRoot);
    FIELD(m_levelBackgroundTemplate);
    FIELD(m_defaultBackground);
    FIELD(m_preGameBoosterActivationRoot);
    FIELD(m_animator);
    FIELD(m_powerUpButtonRoot);
    FIELD(m_powerUpHighlightDimming);
    FIELD(m_powerUpInfoTooltip);
    // Passed on with each batch of reward coins. The class starts it at 1.25.
    FIELD(m_levelCoinRewardScale);
    FIELD(m_runtimeAnalyzerDebugText);
}

}  // namespace quillby::game
