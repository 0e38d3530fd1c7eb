/*
 * Enters a water source with the water control when it is created with a game logic, and takes it
 * out when it is silenced.
 */
#include "shared/board/elements/water/water_source_component.h"

#include "shared/board/elements/water/water_control.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void WaterSourceComponent::OnCreated(Gamelogic* gamelogic) {
    if (gamelogic) gamelogic->GridControl().WaterControl().WaterSourceCreated(this);
}

void WaterSourceComponent::Silence(Gamelogic& gamelogic) {
    gamelogic.GridControl().WaterControl().WaterSourceDisposed(this);
}

}  // namespace quillby::rules
