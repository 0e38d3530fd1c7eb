/*
 * Failure is read from the current balance, so refilled moves lift it.
 */
#include "shared/rules/end_conditions/end_condition.h"

#include "shared/rules/economy/economy.h"

namespace quillby::rules {

bool LevelFailCondition::IsFailed() const {
    return m_economy.MovesLeft() < 1;
}

}  // namespace quillby::rules
