#pragma once

#include <optional>
#include <vector>

#include "engine/render/sorting.h"
#include "game/prelude.h"

namespace quillby::game {

// The burst where a reward lands: a pooled copy of the effect at the target, at the effect's own scale, drawn on the
// layer given. Null without an effect or a target.
Ref<SceneObject> SpawnHitEffect(Ref<SceneObject> effect, Ref<SceneElement> target,
                                std::optional<SortingLayerId> sortingLayer);
// Hands the effects back to the pool, at once or after their last half second, and forgets them.
void DisposeHitEffects(std::vector<Ref<SceneObject>>& effects, bool immediate);

// Where something appears in the world of the board and the map, which for a part of the interface depends on its
// camera.
Vec3 WorldPositionOf(const SceneElement& element);

}  // namespace quillby::game
