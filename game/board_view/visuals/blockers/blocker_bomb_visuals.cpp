/*
 * Plays a bomb blocker's last hit, its blast and its collection. The last hit starts a clip, which
 * CoActivated stops before the blast and the shrinking. PlayBlast stands apart so that a derived
 * bomb can use it with an ending of its own.
 */
#include "game/board_view/visuals/blockers/blocker_bomb_visuals.h"

#include "engine/animation/animation.h"
#include "game/board_view/visuals/common/small_moves.h"

namespace quillby::game {

COMPONENT(BlockerBombVisuals);

void BlockerBombVisuals::ActivationFx::Describe(Fields<ActivationFx>& fields) {
    FIELD(group);
    FIELD(fx);
}

void BlockerBombVisuals::Animations::Describe(Fields<Animations>& fields) {
    FIELD(preCollect);
}

void BlockerBombVisuals::Describe(Fields<BlockerBombVisuals>& fields) {
    fields.Base<SpriteVisuals>();
    FIELD(m_activationFx);
    FIELD(m_activatedAudioEvent);
    FIELD(m_animator);
    FIELD(m_animations);
}

Steps BlockerBombVisuals::CoDamaged(int hitPointsLeft, MatchGroup damageGroup) {
    // Not waited for: the clip runs alongside the base damage routine.
    if (hitPointsLeft == 0) PlayClip(m_animator, m_animations.preCollect);
    co_yield SpriteVisuals::CoDamaged(hitPointsLeft, damageGroup);
}

void BlockerBombVisuals::PlayBlast() const {
    PostSound(m_activatedAudioEvent);
    // Without an entry for the colour or for None, the blast has sound but no effects.
    if (const ActivationFx* entry = EntryForColor(m_activationFx)) EmitFx(entry->fx);
}

Steps BlockerBombVisuals::CoActivated(BoosterCombinations /*combination*/, bool willActivateAgain) {
    if (m_animator) m_animator->Stop();
    PlayBlast();
    // A bomb that will go off again has to stay in sight.
    if (!willActivateAgain) co_yield CoShrinkAndHide(this, m_visualsRoot);
}

Steps BlockerBombVisuals::CoCollected() {
    CreditObjective(Credit::WhileOpen);
    co_yield SpriteVisuals::CoCollected();
}

}  // namespace quillby::game
