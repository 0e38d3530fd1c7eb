/*
 * Plays the drain's collection and then returns it to idle, ready to be collected again. Init also
 * puts the skeleton, if there is one, in its setup pose.
 */
#include "game/board_view/visuals/blockers/water_drain_animation_visuals.h"

#include "game/board_view/visuals/common/skeleton_overrides.h"

namespace quillby::game {

COMPONENT(WaterDrainAnimationVisuals);

void WaterDrainAnimationVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    AnimationVisuals::Init(view, visualsRoot, isOverlay);
    if (m_skeletonOverrides) m_skeletonOverrides->SetSetupPose();
}

Steps WaterDrainAnimationVisuals::CoCollected() {
    const Use use = CurrentUse();
    game::PostSound("sfx/gameplay/water_reachgoal");
    co_yield AnimationVisuals::CoCollected();
    // The use was taken before the wait; if it has ended meanwhile, the idle clip is not started.
    if (use) SetAnimation(m_animations.idle, false);
}

}  // namespace quillby::game
