/*
 * Adjusts the settings of the particle system beside it once, on waking, and switches itself off
 * if there is none.
 */
#include "game/board_view/visuals/effects/interface/masked_particle_system.h"

#include "engine/particles/particle_system.h"

namespace quillby::game {

COMPONENT(MaskedParticleSystem);

void MaskedParticleSystem::OnAwake() {
    const Ref<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system) return SetEnabled(false);
    ParticleSettings& settings = system->Settings();
    // Only ever lowers the limit: 8000 becomes 5000, while 200 stays 200.
    settings.maxParticles = std::min(settings.maxParticles, MAX_PARTICLES);
    settings.unscaledTime = true;
}

}  // namespace quillby::game
