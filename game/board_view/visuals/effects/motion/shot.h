#pragma once

#include "game/prelude.h"
#include "shared/config/board/point.h"

namespace quillby::game {

class GridView;

// Sends a pooled effect from a cell along a row or a column, until it is beyond the edge of any board. Host it on the
// board, so that the effect goes back to the pool whatever becomes of the one who fired it.
Steps CoFireObject(Ref<GridView> board, Ref<SceneObject> effect, Point from, Point direction, float duration);

}  // namespace quillby::game
