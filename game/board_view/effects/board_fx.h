#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "game/prelude.h"

// The effects and sounds of the board. A null template and an empty name are harmless throughout.
namespace quillby::game {

using FxList = std::vector<Ref<SceneObject>>;

// Bursts of particles, through the shared cache.
void EmitFx(Ref<SceneObject> effect, Vec3 worldPosition);
void EmitFx(std::span<const Ref<SceneObject>> effects, Vec3 worldPosition);

// A pooled copy under `parent`, upright and at the template's scale. With a lifetime, in seconds of the board's clock,
// it goes back to the pool by itself.
Ref<SceneObject> SpawnFx(Ref<SceneObject> effect, Ref<SceneElement> parent, Vec3 worldPosition, float lifetime = 0);

// Where something appears in the world of the board, which for a part of the interface depends on its camera.
Vec3 WorldPositionOf(const SceneElement& element);

void PostSound(std::string_view name, Ref<SceneElement> source = nullptr, float delay = 0);

}  // namespace quillby::game
