#pragma once

#include "game/board_view/visuals/common/animation_visuals.h"

namespace quillby::game {

// The drain that the water has to reach. It stays when it is collected.
class WaterDrainAnimationVisuals : public AnimationVisuals {
public:
    void Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) override;
    Steps CoCollected() override;
};

}  // namespace quillby::game
