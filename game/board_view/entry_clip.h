#pragma once

#include <vector>

#include "game/board_view/reusable.h"
#include "game/prelude.h"
#include "shared/config/board/point.h"

namespace quillby::game {

class GridObjectView;
class GridView;

// Lets a piece that drops in from outside the board show only below the edge of the cell it drops into, so that it
// slides out from under the frame rather than over it. As a variable of a routine it ends with the routine, however
// that ends.
class EntryClip {
public:
    // Clips nothing unless `from` has no cell on the board and `into` lies below it.
    EntryClip(Ref<GridView> board, Ref<GridObjectView> view, Point from, Point into);
    EntryClip(const EntryClip&) = delete;
    EntryClip& operator=(const EntryClip&) = delete;
    ~EntryClip();

    bool IsClipping() const { return static_cast<bool>(m_edge); }

private:
    Ref<GridObjectView> m_view;
    Reusable::Use m_use;
    Ref<Mask> m_edge;
    std::vector<Ref<Renderer>> m_clipped;  // Those that had no mask of their own.
};

}  // namespace quillby::game
