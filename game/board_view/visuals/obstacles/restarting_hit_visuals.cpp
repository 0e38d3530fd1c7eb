/*
 * Keeps the handle of the running hit sequence, so that a new hit stops it before starting its
 * own.
 */
#include "game/board_view/visuals/obstacles/restarting_hit_visuals.h"

namespace quillby::game {

Steps RestartingHitVisuals::CoDamaged(int hitPointsLeft, MatchGroup) {
    m_damageSequence.Stop();
    PostSound(m_damagedAudioEvent);
    CreateHitFx();
    m_damageSequence = RunGameGridRoutine(this, CoDamagedSequence(hitPointsLeft));
    co_yield m_damageSequence;
}

}  // namespace quillby::game
