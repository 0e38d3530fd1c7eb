#include "shared/rules/move_stats.h"

#include "shared/rules/finders/move_finder.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

// Only the statistics read the counts, and counting the moves costs about as much as making one.
void MoveStats::Start(GridControl& control, int fromCell, int toCell) {
    *this = {.isStarted = true, .numBlockingTilesAfter = -1, .fromCellId = fromCell, .toCellId = toCell};
    if (!control.Gamelogic().CollectsStatistics()) return;
    numAvailableMoves = control.MoveFinder().CountAvailableMoves();
    numBlockingTilesBefore = control.GetNumBlockingTiles();
}

void MoveStats::End(const GridControl& control) {
    numBlockingTilesAfter = control.Gamelogic().CollectsStatistics() ? control.GetNumBlockingTiles() : 0;
    isStarted = false;
}

}  // namespace quillby::rules
