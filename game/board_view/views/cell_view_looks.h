#pragma once

#include "base/record/enumeration.h"
#include "game/prelude.h"

namespace quillby::game {

// The looks that the board asks of its cells, apart from `CellView`, so that the board and those who drive it can name
// them without the whole cell. `CellView` knows them by the same names.
struct CellViewLooks {
    NESTED_ENUMERATION(SelectionSprite, Target, Effect, Invalid);
    NESTED_ENUMERATION(FrameState, Normal, Glow);
};

}  // namespace quillby::game
