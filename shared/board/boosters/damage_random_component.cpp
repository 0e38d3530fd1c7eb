/*
 * Waits a set number of steps, then hits a percentage of the visible cells all in one step. The
 * size of the share goes into m_targetCount, which the butterfly's target search gets through
 * GetTargetCount.
 */
#include "shared/board/boosters/damage_random_component.h"

#include <algorithm>

#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/grid.h"
#include "shared/config/board/primitive_hashtable.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void DamageRandomComponent::SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable& config) {
    if (config.Has("hitDelaySteps")) m_activationDelay = config.GetInt("hitDelaySteps");
}

void DamageRandomComponent::StartActivation(Gamelogic& gamelogic) {
    BoosterButterflyComponent::StartActivation(gamelogic);
    m_stepsWaited = 0;
}

bool DamageRandomComponent::Step(BoosterChainResolver& chainResolver) {
    // With a delay of 2, two calls return false and the third hits.
    if (m_stepsWaited++ < m_activationDelay) return false;
    const GridControl& gridControl = chainResolver.Gamelogic().GridControl();
    const auto rows = gridControl.Grid().Rows(gridControl.VisibleGridMinY(), gridControl.VisibleGridMaxY());
    // This must be set before the search below. The share is rounded down: 25 percent of 50 cells
    // gives 12.
    m_targetCount = static_cast<int>(std::ranges::count_if(rows, &Cell::Exists) * m_targetPercentage / 100);
    for (Cell* cell : GetTargetObjects(chainResolver)) chainResolver.DamageCell(*this, cell, {});
    return true;
}

}  // namespace quillby::rules
