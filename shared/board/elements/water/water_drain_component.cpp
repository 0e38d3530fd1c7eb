/*
 * Turns the arrival of water in a drain's cell into progress on the water objective. The drain
 * hears every WaterSpread event and ignores other cells; on its own it leaves the water control,
 * adds one to the objective and stops listening.
 */
#include "shared/board/elements/water/water_drain_component.h"

#include "shared/board/elements/water/water_control.h"
#include "shared/board/grid_object_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void WaterDrainComponent::OnCreated(Gamelogic* gamelogic) {
    if (!gamelogic) return;
    m_gamelogic = gamelogic;
    gamelogic->GridControl().WaterControl().WaterDrainCreated(this);
    gamelogic->EventManager().RegisterEventCallback(EventType::WaterSpread, this);
}

void WaterDrainComponent::Silence(Gamelogic& gamelogic) {
    gamelogic.GridControl().WaterControl().WaterDrainDisposed(this);
    gamelogic.EventManager().UnregisterEventCallback(EventType::WaterSpread, this);
}

void WaterDrainComponent::OnEvent(const Event& event) {
    if (m_isConnected || !Parent() || event.Get<Cell>() != Parent()->Cell()) return;
    // Set before anything is reported, so that a further WaterSpread event raised on the way can't
    // count this drain twice.
    m_isConnected = true;
    m_gamelogic->GridControl().WaterControl().WaterDrainSubmerged(this);
    const IncrementObjectiveEventArgs increment = {ObjectiveType::Water, 1};
    m_gamelogic->EventManager().FireWithParameter(EventType::IncrementObjective, &increment);
    m_gamelogic->EventManager().UnregisterEventCallback(EventType::WaterSpread, this);
}

}  // namespace quillby::rules
