/*
 * Changes a balance and then tells the event bus and the consumable handler, in that order. The
 * balance moves first, so both hear of a change that Amount already shows.
 */
#include "shared/rules/economy/consumable.h"

#include "shared/config/economy/consumable.h"
#include "shared/rules/economy/consumable_action_handler.h"
#include "shared/rules/gamelogic.h"

namespace quillby::rules {

void Consumable::Gain(std::int64_t amountGained) {
    m_amount += amountGained;
    // The event carries a pointer to this local, so a listener must copy what it wants to keep.
    const ConsumableBalance change{m_type, amountGained};
    m_gamelogic.EventManager().FireWithParameter(EventType::ConsumablesGained, &change);
    m_gamelogic.ConsumableActionHandler().Gained(m_type, amountGained, m_amount);
}

bool Consumable::Consume(std::int64_t amountToConsume) {
    if (m_amount < amountToConsume) return false;
    m_amount -= amountToConsume;
    const ConsumableBalance change{m_type, amountToConsume};
    m_gamelogic.EventManager().FireWithParameter(EventType::ConsumablesConsumed, &change);
    m_gamelogic.ConsumableActionHandler().Consumed(m_type, amountToConsume, m_amount);
    return true;
}

}  // namespace quillby::rules
