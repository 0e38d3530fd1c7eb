/*
 * Sorts mud by its remaining hit points and hides the rim while more than one is left; a change to
 * the rim waits for the late update of the base.
 */
#include "game/board_view/visuals/layers/mud_visuals.h"

#include "game/board_view/views/grid_object_view.h"

namespace quillby::game {

COMPONENT(MudSpriteVisuals);
COMPONENT(MudBorderVisuals);

void MudSpriteVisuals::SetSortingOrder(int order) {
    constexpr int DOUBLE_MUD_LIFT = 200;
    // With two hit points left, order 5 becomes 205; with one it stays 5.
    SpriteVisuals::SetSortingOrder(m_hitPointsLeft >= 2 ? order + DOUBLE_MUD_LIFT : order);
}

Steps MudSpriteVisuals::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    co_yield SpriteVisuals::CoDamaged(hitPointsLeft, damageGroup);
    SetSortingOrder(0);
}

void MudBorderVisuals::SetHitPoints(int hitPointsLeft) {
    m_hideAllBorders = hitPointsLeft > 1;
    m_shouldUpdateBorders = true;
}

Steps MudBorderVisuals::CoDamaged(int hitPointsLeft, MatchGroup /*damageGroup*/) {
    SetHitPoints(hitPointsLeft);
    return {};
}

}  // namespace quillby::game
