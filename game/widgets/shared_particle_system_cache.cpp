/*
 * Plays effects from one shared copy per template, however often they are asked for. Emit makes
 * the copy at the first request, then turns each burst into particles at once or into an entry of
 * m_scheduledEmissions, which OnLateUpdate counts down and emits.
 */
#include "game/widgets/shared_particle_system_cache.h"

#include "engine/particles/particle_system.h"
#include "game/widgets/self_removal.h"

namespace quillby::game {

COMPONENT(SharedParticleSystemCache);

SharedParticleSystemCache::SharedParticleSystemCache() = default;
SharedParticleSystemCache::~SharedParticleSystemCache() = default;

void SharedParticleSystemCache::Emit(Ref<SceneElement> effectTemplate, Vec3 worldPosition, Clock* clock) {
    if (!effectTemplate) return;
    const auto [entry, isNew] = m_templateToInstance.try_emplace(effectTemplate->GetSceneObject());
    // The copy's systems run on the clock of this first call; the clock of a later call times its
    // delayed bursts.
    if (isNew) entry->second = CreateInstance(entry->first, clock);

    for (const Ref<ParticleSystem>& system : entry->second) {
        // The copy stands at the origin, so a system's position is its offset within the effect.
        const Vec3 position = worldPosition + system->GetTransform()->Position();
        for (const Burst& burst : system->bursts) {
            // A delay of 0.2 and a burst at 0.3 wait 0.5 seconds; with both at zero the burst is
            // emitted right here. A count of 2.5 becomes 3.
            const ScheduledEmission emission{system, position, CeilToInt(burst.count), system->delay + burst.time,
                                             clock};
            if (emission.timeLeft > 0) {
                m_scheduledEmissions.push_back(emission);
            } else {
                system->Emit(emission.count, position);
            }
        }
    }
}

auto SharedParticleSystemCache::CreateInstance(Ref<SceneObject> effectTemplate, Clock* clock)
    -> ParticleSystemInstance {
    // Inactive until it is set up, so nothing on it starts playing beforehand.
    const Ref<SceneObject> copy = InstantiateInactive(effectTemplate, this);
    copy->GetTransform()->SetPosition(Vec3::ZERO);
    // These would remove the shared copy after its first effect, so they must be gone before it is
    // activated.
    for (const Ref<SelfRemoval>& removal : copy->GetComponents<SelfRemoval>()) DestroyImmediate(removal);
    for (const Ref<ParticleSystem>& system : copy->GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
        system->autoPlay = false;
        system->endAction = ParticleEndAction::None;
        system->SetClock(clock);
    }
    copy->SetActive(true);
    return copy->GetComponentsInChildren<ParticleSystem>();
}

void SharedParticleSystemCache::OnLateUpdate() {
    std::erase_if(m_scheduledEmissions, [](ScheduledEmission& emission) { return emission.Update(); });
}

bool SharedParticleSystemCache::ScheduledEmission::Update() {
    // The system was destroyed meanwhile, so the entry is dropped without emitting.
    if (!particleSystem) return true;
    timeLeft -= (clock ? clock : TimeManager::DefaultClock())->Dt();
    if (timeLeft > 0) return false;
    particleSystem->Emit(count, position);
    return true;
}

}  // namespace quillby::game
