/*
 * Switches particle emission off by swapping in default settings, and on again from the settings
 * handed back.
 */
#include "framework/util/particle_utils.h"

#include <utility>

namespace quillby::korvel::ParticleUtils {

EmissionSettings StopEmission(Ref<ParticleSystem> system) {
    // A second stop before a restore returns the defaults, so the first result is the one to keep.
    return std::exchange(system->Emission(), {});
}

std::vector<EmissionSettings> StopEmission(const std::vector<Ref<ParticleSystem>>& systems) {
    std::vector<EmissionSettings> settings;
    for (const Ref<ParticleSystem>& system : systems) settings.push_back(StopEmission(system));
    return settings;
}

void RestoreEmission(Ref<ParticleSystem> system, EmissionSettings settings) {
    system->Emission() = std::move(settings);
}

void RestoreEmission(const std::vector<Ref<ParticleSystem>>& systems, const std::vector<EmissionSettings>& settings) {
    // Settings pair up by index; too few make `at` throw after the earlier systems are restored.
    for (size_t index = 0; index < systems.size(); ++index) RestoreEmission(systems[index], settings.at(index));
}

}  // namespace quillby::korvel::ParticleUtils
