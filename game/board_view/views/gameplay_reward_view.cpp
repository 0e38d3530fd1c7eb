/*
 * Empties both treasure lists whenever a use starts, so that no rewards carry over.
 */
#include "game/board_view/views/gameplay_reward_view.h"

namespace quillby::game {

COMPONENT(GameplayRewardView);

void GameplayRewardView::Init(Ref<game::GridView> gridView) {
    TileView::Init(gridView);
    ConsumableTreasure().clear();
    GameplayTreasure().clear();
}

}  // namespace quillby::game
