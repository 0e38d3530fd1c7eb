/*
 * Takes a list of objectives one at a time, with a counter for what is left of the current one.
 * TargetCompleted sets the damage of the booster on the same object and queues it; the message
 * that the booster has ended then brings the next target. The targets must be set before
 * OnCreated, which starts with the first and does nothing if there is none.
 */
#include "shared/board/elements/obstacles/consumer_component.h"

#include <algorithm>

#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/boosters/damage_random_component.h"
#include "shared/board/features/consumer_control.h"
#include "shared/board/grid_object_instance.h"
#include "shared/config/board/grouped_tile_type.h"
#include "shared/config/board/lists.h"
#include "shared/config/board/parse_int.h"
#include "shared/config/board/primitive_hashtable.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void ConsumerComponent::SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable& config) {
    constexpr std::string_view DAMAGE_RANDOM_PERCENTAGE_KEY = "damageRandomPercentage";
    if (config.Has(DAMAGE_RANDOM_PERCENTAGE_KEY))
        m_damagePercentages = ParseInts(config.GetString(DAMAGE_RANDOM_PERCENTAGE_KEY));
}

void ConsumerComponent::SetGroupedTileType(const GroupedTileType& groupedTile) {
    m_targets = groupedTile.consumes;
}

void ConsumerComponent::OnCreated(Gamelogic* gamelogic) {
    if (gamelogic) SetTarget(*gamelogic, 0);
}

void ConsumerComponent::OnMessage(Gamelogic& gamelogic, MessageType message) {
    if (message != MessageType::BoosterActivationEnded) return;
    // Its booster may also go off without the consumer having been opened, and it must not be listed twice.
    Silence(gamelogic);
    // The last target repeats with a full counter: three targets give the indices 0, 1, 2, 2.
    SetTarget(gamelogic, m_targetIndex + 1 < Count(m_targets) ? m_targetIndex + 1 : m_targetIndex);
}

void ConsumerComponent::Silence(Gamelogic& gamelogic) {
    gamelogic.GridControl().ConsumerControl().ConsumerDisposed(this);
}

const Objective* ConsumerComponent::Target() const {
    return m_targetIndex < Count(m_targets) ? &m_targets[m_targetIndex] : nullptr;
}

void ConsumerComponent::TargetCompleted(Gamelogic& gamelogic) {
    auto* damageRandom = Parent() ? Parent()->GetComponent<DamageRandomComponent>() : nullptr;
    // Without the booster or without percentages nothing is queued.
    if (!damageRandom || m_damagePercentages.empty()) return;
    damageRandom->SetTargetPercentage(std::clamp(m_damagePercentages[m_damagePercentageIndex], 0, 100));
    // Stops at the last entry: percentages of 20 and 50 give 20, 50, 50.
    m_damagePercentageIndex = std::min(m_damagePercentageIndex + 1, Count(m_damagePercentages) - 1);
    gamelogic.GridControl().BoosterChainResolver().Add(damageRandom, false);
}

void ConsumerComponent::SetTarget(Gamelogic& gamelogic, int index) {
    m_targetIndex = index;
    const Objective* target = Target();
    m_counter = target ? target->target : 0;
    // Without a target the consumer is neither listed with the consumer control nor announced, and
    // its counter is 0.
    if (!target) return;
    gamelogic.GridControl().ConsumerControl().ConsumerCreated(this);
    gamelogic.GridActionHandler().ConsumerTargetChanged(Parent()->Id(), target->type, target->target);
    gamelogic.GridActionHandler().EndAction();
}

}  // namespace quillby::rules
