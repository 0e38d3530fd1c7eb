/*
 * Asks the grid control to destroy the parent tile during creation, provided there is a game.
 */
#include "shared/board/elements/obstacles/self_collect_component.h"

#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void SelfCollectComponent::OnCreated(Gamelogic* gamelogic) {
    if (gamelogic && ParentTile()) gamelogic->GridControl().DestroyTile(ParentTile(), true);
}

}  // namespace quillby::rules
