#pragma once

#include <vector>

#include "game/prelude.h"

namespace quillby::game {

// Sets off one-shot effects beside a case-file view: each a copy of its template under `parent`, out of the layout, at
// the world position of `anchor`, gone after three seconds.
void SpawnCaseEffects(const std::vector<Ref<SceneObject>>& effects, Ref<SceneElement> parent, Ref<SceneElement> anchor);

}  // namespace quillby::game
