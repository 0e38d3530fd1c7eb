#pragma once

#include <vector>

#include "engine/particles/particle_system.h"
#include "framework/runtime/engine_names.h"

namespace quillby::korvel::ParticleUtils {

using engine::EmissionSettings;

// Particles that are out live on. The result is what `RestoreEmission` puts back.
EmissionSettings StopEmission(Ref<ParticleSystem> system);
std::vector<EmissionSettings> StopEmission(const std::vector<Ref<ParticleSystem>>& systems);

void RestoreEmission(Ref<ParticleSystem> system, EmissionSettings settings);
void RestoreEmission(const std::vector<Ref<ParticleSystem>>& systems, const std::vector<EmissionSettings>& settings);

}  // namespace quillby::korvel::ParticleUtils
