/*
 * Runs a worm that idles, fidgets at random intervals and flees once. Show starts it afresh or
 * puts it away, and the update that times the fidgets is registered only while a worm is shown and
 * has not escaped.
 */
#include "game/board_view/visuals/machines/log_shredder_worm_visuals.h"

#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/board_view/board_time.h"
#include "game/board_view/visuals/common/quillby_skeleton_animation.h"

namespace quillby::game {

COMPONENT(LogShredderWormVisuals);

void LogShredderWormVisuals::Describe(Fields<LogShredderWormVisuals>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_skeletonAnimation);
    FIELD(m_idleAnimation);
    FIELD(m_idleVariationAnimation);
    FIELD(m_escapeAnimation);
    FIELD(m_escapeParticles);
    FIELD(m_holeSprite);
    FIELD(m_idleLoopMin);
    FIELD(m_idleLoopMax);
}

void LogShredderWormVisuals::Show(bool isShown) {
    SetActive(isShown);
    // Unregistering first covers both cases: a hidden worm gets no updates, and one shown twice is
    // not registered twice.
    UnregisterUpdate();
    if (!isShown) return;
    m_escapeParticles->Stop();
    m_escaped = false;
    m_skeletonAnimation->SetSetupPose();
    m_skeletonAnimation->SetAnimation(0, m_idleAnimation, true);
    ScheduleVariation();
    RegisterUpdate();
}

void LogShredderWormVisuals::ScheduleVariation() {
    m_nextIdleTimestamp = GridClock()->Time() + Random::Range(m_idleLoopMin, m_idleLoopMax);
}

void LogShredderWormVisuals::OnUpdate() {
    if (!IsActiveInHierarchy() || GridClock()->Time() < m_nextIdleTimestamp) return;
    m_skeletonAnimation->SetAnimation(0, m_idleVariationAnimation, false);
    // The idle loop is queued behind the fidget, which plays once. The next fidget is timed from
    // the start of this one, not its end.
    m_skeletonAnimation->AddAnimation(0, m_idleAnimation, true);
    ScheduleVariation();
}

void LogShredderWormVisuals::Escape() {
    Log::Info("The worm escaped");
    m_escaped = true;
    // A fidget that fell due now would replace the escape clip, as both use track 0.
    UnregisterUpdate();
    RunRoutine(this, CoFlee());
    Tween::Alpha(m_holeSprite, 0, 0.2f);
}

// The worm ducks out of sight, and a particle leaps away in its place.
Steps LogShredderWormVisuals::CoFlee() {
    m_skeletonAnimation->SetAnimation(0, m_escapeAnimation, false);
    co_yield Co::Wait(0.1f);
    m_escapeParticles->Play();
}

}  // namespace quillby::game
