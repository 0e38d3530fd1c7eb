/*
 * Plays the hits, the smouldering, the explosion and the collection of a keg. A hit runs its clip
 * to the end before the skin and the idle state follow. At zero hit points the same sequence
 * starts a second clip on m_animation, which CoActivated and CoCollected both stop before their
 * own effects.
 */
#include "game/board_view/visuals/obstacles/cascading_tnt_visuals.h"

#include "game/board_view/board_time.h"
#include "game/board_view/visuals/common/small_moves.h"

namespace quillby::game {

COMPONENT(CascadingTntVisuals);

void CascadingTntVisuals::Describe(Fields<CascadingTntVisuals>& fields) {
    fields.Base<SkeletonVisualsBase>();
    FIELD(m_activationFx);
    FIELD(m_activatedAudioEvent);
    FIELD(m_animation);
    FIELD(m_preCollectClip);
}

void CascadingTntVisuals::CheckContent(ContentCheck& check) {
    RestartingHitVisuals::CheckContent(check);
    check.Expect("sound", m_activatedAudioEvent);
}

void CascadingTntVisuals::SetHitPoints(int hitPointsLeft) {
    RestartingHitVisuals::SetHitPoints(hitPointsLeft);
    SetHitPointSkin(hitPointsLeft);
}

Steps CascadingTntVisuals::CoDamagedSequence(int hitPointsLeft) {
    co_yield CoWaitAll({SetAnimation(CascadingTntAnimations::Hit, true)});
    // The skin follows the clip, so a hit from 2 to 1 still plays in the skin for 2.
    SetHitPoints(hitPointsLeft);
    SetAnimation(CascadingTntAnimations::Idle, false);
    if (hitPointsLeft == 0) PlayClip(m_animation, m_preCollectClip);
}

Steps CascadingTntVisuals::CoActivated(BoosterCombinations, bool willActivateAgain) {
    if (m_animation) m_animation->Stop();
    PostSound(m_activatedAudioEvent);
    EmitFx(m_activationFx, m_visualsRoot->Position());
    // If another activation is to come, the keg has to stay in view at its full size.
    if (!willActivateAgain) co_yield CoShrinkAndHide(this, m_visualsRoot);
}

Steps CascadingTntVisuals::CoCollected() {
    // A clip that is still playing would start by itself in the keg's next use.
    if (m_animation) m_animation->Stop();
    TakeOverDisposal();
    CreditObjective(Credit::Always);
    CreateCollectFx();
    PostSound(m_collectedAudioEvent);
    DestroyView();
    co_return;
}

}  // namespace quillby::game
