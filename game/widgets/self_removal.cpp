/*
 * Lets an effect take its own object away once a clip, its particles or a set time has run out.
 * The derived components decide when; they all end in SelfRemoval::Dispose, where one flag chooses
 * between the pool and destruction.
 */
#include "game/widgets/self_removal.h"

#include "engine/animation/animation.h"
#include "engine/animation/skeleton.h"
#include "engine/particles/particle_system.h"

namespace quillby::game {

COMPONENT(DestroyOnAnimationEnd);
COMPONENT(DestroyOnParticleSystemEnd);
COMPONENT(DestroyTimer);

void SelfRemoval::Describe(Fields<SelfRemoval>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_poolInsteadOfDestroy);
}

void SelfRemoval::Dispose() {
    if (m_poolInsteadOfDestroy) {
        SceneObjectPool::Dispose(this);
    } else {
        Destroy(GetSceneObject());
    }
}

// An object may have both players; the first clip to end on either removes it.
void DestroyOnAnimationEnd::OnAwake() {
    if (const auto skeleton = GetComponent<Skeleton>())
        skeleton->Completed.Add(this, [this](const TrackEntry&) { Dispose(); });
    if (const auto player = GetComponent<Animation>())
        player->Finished.Add(this, [this](const std::string&) { Dispose(); });
}

void DestroyOnParticleSystemEnd::OnLateUpdate() {
    const auto isAlive = [](const Ref<ParticleSystem>& system) { return system->IsAlive(); };
    // An empty list counts as played out, so an object without particle systems goes at its first
    // late update.
    if (std::ranges::none_of(GetComponentsInChildren<ParticleSystem>(), isAlive)) Dispose();
}

void DestroyTimer::Describe(Fields<DestroyTimer>& fields) {
    fields.Base<SelfRemoval>();
    FIELD(m_duration);
    FIELD(m_clock);
}

void DestroyTimer::SetDuration(float seconds) {
    m_duration = seconds;
    Restart();
}

void DestroyTimer::SetClock(GameTimeManager::Group clock) {
    m_clock = clock;
    Restart();
}

void DestroyTimer::Restart() {
    // Stopping the old countdown first keeps at most one running.
    m_invokeCo.Stop();
    // While disabled, the setters just store their value, and OnEnabled starts the countdown
    // later.
    if (!IsActiveAndEnabled()) return;
    m_invokeCo = Invoke(this, {this, &DestroyTimer::Dispose}, m_duration, GameTimeManager::GetClock(m_clock));
}

}  // namespace quillby::game
