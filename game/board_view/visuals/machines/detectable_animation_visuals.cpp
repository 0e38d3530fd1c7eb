/*
 * Keeps an element's detection rattle, cascade reaction and collection from running over one
 * another. The rattle runs as a routine of its own and holds m_isPlayingDetected set; cascade
 * reactions are skipped meanwhile, and collection waits for the flag to clear. Collection then
 * plays the burst, lets its caller go on after a moment, and finishes the flight to the HUD in a
 * second routine.
 */
#include "game/board_view/visuals/machines/detectable_animation_visuals.h"

namespace quillby::game {

COMPONENT(DetectableAnimationVisuals);

void DetectableAnimationVisuals::Describe(Fields<DetectableAnimationVisuals>& fields) {
    fields.Base<AnimationVisuals>();
    FIELD(m_collectDelay);
    FIELD(m_activationFx);
    FIELD(m_skeletonAnimation);
    FIELD(m_eventName);
    FIELD(m_explosionFx);
}

void DetectableAnimationVisuals::Init(Ref<ElementView> view, Ref<Transform> visualsRoot, bool isOverlay) {
    AnimationVisuals::Init(view, visualsRoot, isOverlay);
    // A rattle that is cut short never reaches the line that clears the flag, and a flag left set
    // would hold up CoCollected for good.
    m_isPlayingDetected = false;
    m_skeletonAnimation->EventFired.Add(this, &DetectableAnimationVisuals::HandleAnimationStateEvent);
}

void DetectableAnimationVisuals::Dispose(bool immediate) {
    m_skeletonAnimation->EventFired.RemoveAll(this);
    AnimationVisuals::Dispose(immediate);
}

void DetectableAnimationVisuals::HandleAnimationStateEvent(TrackEntry /*entry*/, const std::string& name) {
    if (name == m_eventName) EmitFx(m_explosionFx, m_visualsRoot->Position());
}

void DetectableAnimationVisuals::CascadeStarted() {
    if (!m_isPlayingDetected) AnimationVisuals::CascadeStarted();
}

Steps DetectableAnimationVisuals::CoCascaded() {
    return m_isPlayingDetected ? Steps() : AnimationVisuals::CoCascaded();
}

Steps DetectableAnimationVisuals::CoDetected() {
    // The caller gets no steps to wait for, so the board goes on while the rattle plays.
    RunGameGridRoutine(this, CoRunDetected());
    return {};
}

Steps DetectableAnimationVisuals::CoRunDetected() {
    game::PostSound("sfx/gameplay/suitcase_collected");
    m_isPlayingDetected = true;
    co_yield AnimationVisuals::CoDetected();
    m_isPlayingDetected = false;
}

Steps DetectableAnimationVisuals::CoCollected() {
    TakeOverDisposal();
    while (m_isPlayingDetected) co_yield nullptr;
    const Routine activated = SetAnimation(m_animations.activated, false);
    EmitFx(m_activationFx);
    RunGameGridRoutine(this, CoFinishCollected(activated));
    co_yield Co::Wait(0.15f);
}

Steps DetectableAnimationVisuals::CoFinishCollected(Routine activated) {
    const ObjectiveFlight departure(Board(), this);
    co_yield Co::Wait(activated);
    co_yield Co::Wait(m_collectDelay);
    co_yield AnimationVisuals::CoCollected();
    co_yield CoFlyToHud(ObjectiveItem(Credit::WhileOpen));
    // CoCollected took over disposal, so the view is destroyed here, after the flight.
    DestroyView();
}

}  // namespace quillby::game
