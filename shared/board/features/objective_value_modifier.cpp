/*
 * Keeps a multiplier on an object's objective value and tells the grid action handler when that
 * value may have changed. Init subscribes to Update events, and OnEvent then counts down and sends
 * the decayed multiplier through SetEffect until Remove ends it. Notices go through the virtual
 * NotifyValueChanged, so the variant for framed tiles shares this flow and differs only in which
 * value it reports.
 */
#include "shared/board/features/objective_value_modifier.h"

#include <algorithm>
#include "shared/board/tile_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

ObjectiveValueModifier::ObjectiveValueModifier(int effect, int decayRate, int duration, bool affectsCombos)
    : GridObjectModifier(affectsCombos), m_effect(effect), m_decayRate(decayRate), m_duration(duration) {}

void ObjectiveValueModifier::Init(Gamelogic& gamelogic, GridObjectInstance* instance) {
    GridObjectModifier::Init(gamelogic, instance);
    gamelogic.EventManager().RegisterEventCallback(EventType::Update, this);
    SetEffect(m_effect);
}

void ObjectiveValueModifier::SetEffect(int effect) {
    // Decay can't bring a value to zero or below: 3 with a decay of 5 becomes 1, which OnEvent
    // treats as spent.
    m_effect = std::max(effect, 1);
    if (m_gamelogic) NotifyValueChanged(*m_gamelogic, m_instance);
}

int ObjectiveValueModifier::Multiply(int value) const {
    // Unsigned arithmetic makes an oversized product wrap, where signed overflow would be
    // undefined.
    return static_cast<int>(static_cast<unsigned>(value) * static_cast<unsigned>(m_effect));
}

void ObjectiveValueModifier::Transfer(GridObjectInstance* instance) {
    GridObjectInstance* previous = m_instance;
    GridObjectModifier::Transfer(instance);
    NotifyValueChanged(*m_gamelogic, previous);
    NotifyValueChanged(*m_gamelogic, instance);
}

void ObjectiveValueModifier::Dispose() {
    if (m_gamelogic) m_gamelogic->EventManager().UnregisterEventCallback(EventType::Update, this);
    GridObjectModifier::Dispose();
}

void ObjectiveValueModifier::Remove() {
    // Read before the base removal, so that the notice does not depend on what that leaves in the
    // fields.
    Gamelogic* gamelogic = m_gamelogic;
    GridObjectInstance* instance = m_instance;
    GridObjectModifier::Remove();
    if (gamelogic) NotifyValueChanged(*gamelogic, instance);
}

void ObjectiveValueModifier::OnEvent(const Event&) {
    if (std::exchange(m_isFirstUpdate, false)) return;
    --m_duration;
    if (m_decayRate != 0) SetEffect(m_effect - m_decayRate);
    // A duration that starts at 0 goes to -1 and misses this test, so only the multiplier can end
    // it: 5 with a decay of 2 goes to 3, then 1, and leaves on the second counted update.
    if (m_effect < 2 || m_duration == 0) Remove();
}

void ObjectiveValueModifier::NotifyValueChanged(Gamelogic& gamelogic, GridObjectInstance* instance) const {
    // An object without a cell has no position to test and is still reported.
    if (instance->Cell() && gamelogic.GridControl().IsOffScreen(instance->Position())) return;
    gamelogic.GridActionHandler().GridObjectObjectiveValueChanged(instance->Id(), instance->ObjectiveValue());
    gamelogic.GridActionHandler().EndAction();
}

void ChildObjectiveValueModifier::NotifyValueChanged(Gamelogic& gamelogic, GridObjectInstance* instance) const {
    const TileInstance* tile = instance->AsTile();
    if (!tile) return;
    gamelogic.GridActionHandler().GridObjectChildObjectiveValueChanged(tile->Id(), tile->ChildObjectiveValue());
    gamelogic.GridActionHandler().EndAction();
}

}  // namespace quillby::rules
