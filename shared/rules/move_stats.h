#pragma once

#include "shared/rules/forward.h"

namespace quillby::rules {

// What the statistics want to know about the move being resolved. Cell ids are grid indices; a tap has no second cell.
struct MoveStats {
    void Start(GridControl& control, int fromCell, int toCell);
    void End(const GridControl& control);
    bool DidExpandPlayArea() const { return numBlockingTilesAfter < numBlockingTilesBefore; }

    bool isStarted = false;
    int numAvailableMoves = 0;
    int numBlockingTilesBefore = 0;
    int numBlockingTilesAfter = 0;
    int fromCellId = 0;
    int toCellId = 0;
    bool hitContributedTowardsGoal = false;
};

}  // namespace quillby::rules
