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

}  // namespace quillby::game
