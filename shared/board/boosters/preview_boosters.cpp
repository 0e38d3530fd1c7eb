/*
 * Collects the cells that each booster covers, by scanning the grid or taking the parent's cell.
 */
#include "shared/board/boosters/preview_boosters.h"

#include "shared/board/grid.h"
#include "shared/board/grid_object_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void BoosterCrossComponent::GetAffectedObjects(Gamelogic& gamelogic, AffectedObjects& affected) {
    const Grid& grid = gamelogic.GridControl().Grid();
    for (int x = 0; x < grid.Width(); ++x) {
        for (int y = 0; y < grid.Height(); ++y) {
            // A single test adds the crossing cell once: a cross inside a 9 by 9 grid covers 17
            // cells, not 18.
            if (x == Position().x || y == Position().y) affected.AddCell(gamelogic, grid.Get(x, y), Parent());
        }
    }
}

void BoosterHammerComponent::GetAffectedObjects(Gamelogic& gamelogic, AffectedObjects& affected) {
    affected.AddCell(gamelogic, Parent()->Cell(), Parent());
}

}  // namespace quillby::rules
