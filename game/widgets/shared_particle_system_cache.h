#pragma once

#include <unordered_map>
#include <vector>

#include "game/prelude.h"

namespace quillby::game {

// Keeps one live copy of each effect that is made of bursts, and emits those bursts wherever the effect is wanted, so
// that a hundred hits cost no more objects than one. Only the bursts are emitted: an effect that emits at a rate, or
// has anything but particles, is for `SpawnFx`.
class SharedParticleSystemCache : public SingletonBehaviour<SharedParticleSystemCache, SingletonScopeScene> {
public:
    SharedParticleSystemCache();
    ~SharedParticleSystemCache() override;

    // The clock times the later bursts; null is the default one. A null template is harmless.
    void Emit(Ref<SceneElement> effectTemplate, Vec3 worldPosition, Clock* clock);
    void OnLateUpdate() override;

protected:
    void OnAwake() override { RegisterLateUpdate(); }

private:
    using ParticleSystemInstance = std::vector<Ref<ParticleSystem>>;

    struct ScheduledEmission {
        Ref<ParticleSystem> particleSystem;
        Vec3 position;
        int count = 0;
        float timeLeft = 0;
        Clock* clock = nullptr;

        // True when it is done with.
        bool Update();
    };

    ParticleSystemInstance CreateInstance(Ref<SceneObject> effectTemplate, Clock* clock);

    std::unordered_map<Ref<SceneObject>, ParticleSystemInstance> m_templateToInstance;
    std::vector<ScheduledEmission> m_scheduledEmissions;
};

}  // namespace quillby::game
