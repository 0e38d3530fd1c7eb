/*
 * Chooses between two ways of leaving the board, by whether an objective still wants the dish.
 * PostInit adds the visuals for the flight to the HUD, and CoCollected asks again, as the
 * objective may have been filled since.
 */
#include "game/board_view/visuals/boxes/catering_cover_visuals.h"

#include "game/board_view/views/element_view.h"
#include "game/board_view/visuals/common/quillby_skeleton_animation.h"

namespace quillby::game {

COMPONENT(CateringCoverVisuals);

void CateringCoverVisuals::Describe(Fields<CateringCoverVisuals>& fields) {
    fields.Base<FrameSpriteVisuals>();
    FIELD(m_animator);
    FIELD(m_collectedClip);
    FIELD(m_collectedSkin);
    FIELD(m_tweenToHud);
}

void CateringCoverVisuals::PostInit(MatchGroup group) {
    m_tweenToHudInstance = IsObjectiveItem() ? m_view->AddVisuals(m_tweenToHud) : nullptr;
    FrameSpriteVisuals::PostInit(group);
}

Steps CateringCoverVisuals::CoCollected() {
    PostSound(m_collectedAudioEvent);
    // The added visuals take care of the flight.
    if (IsObjectiveItem()) co_return;
    // Wanted at PostInit but not any more: the flight visuals must go before the lifting clip
    // starts.
    if (m_tweenToHudInstance) m_view->DisposeVisuals(std::exchange(m_tweenToHudInstance, nullptr), true);
    m_animator->SetSkin(m_collectedSkin);
    m_animator->SetSetupPose();
    m_animator->SetEnabled(true);
    co_yield Co::Wait(m_animator->SetAnimation(0, m_collectedClip, false));
}

}  // namespace quillby::game
