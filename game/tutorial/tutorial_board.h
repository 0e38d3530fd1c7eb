#pragma once

#include <vector>

#include "engine/render/sorting.h"
#include "game/prelude.h"
#include "game/tutorial/ftue_highlighter.h"
#include "shared/config/board/point.h"

namespace quillby::game {

// The board as the tutorial lights it: which of its views make up a cell or a matchable as the player sees them, and
// how each of those is lifted above the dimmer and put back. The level fills it; where it is not filled, nothing on a
// board is lit.
class ITutorialBoard {
public:
    // A view to lift, as what, and onto which sorting layer.
    struct Target {
        Ref<SceneElement> view;  // May be null, and is then left out.
        FTUEHighlighter::Kind kind = FTUEHighlighter::Kind::Cell;
        SortingLayerId layer = SortingLayerId::Dimming;
    };

    virtual ~ITutorialBoard() = default;

    static ITutorialBoard* Get();
    static void Set(ITutorialBoard* board);

    // With a wall asked for, the walls on those sides; otherwise the cell's expansion areas, its matchable and the
    // layer on top. The cell itself comes last. Nothing while no level runs.
    virtual std::vector<Target> CellTargets(Point position, bool wallHz, bool wallVt) const = 0;
    // The matchable first, then its cell; nothing once it has gone.
    virtual std::vector<Target> MatchableTargets(int tileId) const = 0;
    // For the board's kinds: a matchable, a layer and a cell.
    virtual void Lift(SceneElement& view, FTUEHighlighter::Kind kind, SortingLayerId layer) = 0;
    virtual void Lower(SceneElement& view, FTUEHighlighter::Kind kind) = 0;
};

}  // namespace quillby::game
