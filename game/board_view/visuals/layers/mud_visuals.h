#pragma once

#include "game/board_view/visuals/common/sprite_visuals.h"
#include "game/board_view/visuals/layers/tiled_layer_visuals.h"

namespace quillby::game {

// Double mud lies above the single mud next to it.
class MudSpriteVisuals : public SpriteVisuals {
public:
    void SetSortingOrder(int order) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
};

// The rim of the mud, which shows only once a cell is down to its last hit point.
class MudBorderVisuals : public TiledLayerVisuals {
public:
    void SetHitPoints(int hitPointsLeft) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
};

}  // namespace quillby::game
