/*
 * Listens to the HUD's objective item and shuts the camera once that is complete. PostInit
 * subscribes, the first completed value plays the closing animation and ends the listening, and
 * Dispose clears both for the next use.
 */
#include "game/board_view/visuals/blockers/camera_animation_visuals.h"

#include "game/board_view/views/grind_blocker_view.h"
#include "game/level_ui/hud_objective_item.h"

namespace quillby::game {

COMPONENT(CameraAnimationVisuals);

void CameraAnimationVisuals::PostInit(MatchGroup group) {
    m_objectiveItem = ObjectiveItem(Credit::Always);
    // Without an item there is nothing to hear, and the camera keeps working.
    if (m_objectiveItem) m_objectiveItem->OnValueChanged.Add(this, &CameraAnimationVisuals::OnHudObjectiveValue);
    AnimationVisuals::PostInit(group);
}

void CameraAnimationVisuals::Dispose(bool immediate) {
    StopListening();
    m_isDeactivated = false;
    AnimationVisuals::Dispose(immediate);
}

void CameraAnimationVisuals::StopListening() {
    if (m_objectiveItem) m_objectiveItem->OnValueChanged.RemoveAll(this);
    m_objectiveItem = nullptr;
}

void CameraAnimationVisuals::OnHudObjectiveValue(int64_t /*value*/) {
    if (!m_objectiveItem || !m_objectiveItem->IsCompleted()) return;
    // Must come before the flag is set, because SetAnimation ignores every call after that.
    SetAnimation(m_animations.cleared, false);
    m_isDeactivated = true;
    // Stops the view from sending items for later hits.
    if (const Ref<GrindBlockerView> view = m_view.As<GrindBlockerView>()) view->Enabled = false;
    StopListening();
}

Routine CameraAnimationVisuals::SetAnimation(const Animation& animation, bool clearTracks) {
    return m_isDeactivated ? Routine() : AnimationVisuals::SetAnimation(animation, clearTracks);
}

}  // namespace quillby::game
