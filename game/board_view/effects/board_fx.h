#pragma once

#include <span>
#include <vector>

#include "game/audio/audio_wrapper.h"
#include "game/prelude.h"
#include "game/widgets/hit_effects.h"

// The effects of the board, whose sounds go through `PostSound`. A null template is harmless throughout.
namespace quillby::game {

using FxList = std::vector<Ref<SceneObject>>;

// Bursts of particles, through the shared cache.
void EmitFx(Ref<SceneObject> effect, Vec3 worldPosition);
void EmitFx(std::span<const Ref<SceneObject>> effects, Vec3 worldPosition);

// A pooled copy under `parent`, upright and at the template's scale. With a lifetime, in seconds of the board's clock,
// it goes back to the pool by itself.
Ref<SceneObject> SpawnFx(Ref<SceneObject> effect, Ref<SceneElement> parent, Vec3 worldPosition, float lifetime = 0);

// Stops the particle systems of the effect and of all below it.
void StopFx(Ref<SceneObject> effect);

}  // namespace quillby::game
