/*
 * Bundles conditions so that they act as one: board events are passed on to each, and the answers
 * are combined. A group is itself a condition, so groups can be nested.
 */
#include "shared/rules/end_conditions/end_condition_group.h"

#include <algorithm>

#include "shared/rules/gamelogic.h"

namespace quillby::rules {

void EndConditionGroup::Add(std::unique_ptr<EndCondition> condition) {
    m_endConditions.push_back(std::move(condition));
}

void EndConditionGroup::AddObjectives(std::span<Objective> objectives, Gamelogic& gamelogic) {
    for (Objective& objective : objectives) {
        if (objective.autoCount) {
            // The target has to be written first, because the condition copies it when it is
            // created. It is written into the caller's objective.
            AutoCountObjectives(&gamelogic, gamelogic.LevelConfiguration(), gamelogic.StaticConfiguration(), objective);
        }
        std::unique_ptr<ObjectiveCondition> condition = ObjectiveCondition::Create(objective, gamelogic);
        // This is a second, non-owning view of the condition that the next line hands over to
        // m_endConditions. Removing a condition there would leave a dangling pointer here.
        m_objectives.push_back(condition.get());
        Add(std::move(condition));
    }
}

const ObjectiveCondition* EndConditionGroup::Find(ObjectiveType type) const {
    // With several objectives of one type, the first one added is returned.
    const auto found = std::ranges::find(m_objectives, type, &ObjectiveCondition::ObjectiveType);
    return found == m_objectives.end() ? nullptr : *found;
}

bool EndConditionGroup::IsCompleted() const {
    // An empty group is completed, and by the test below it has not failed.
    return std::ranges::all_of(m_endConditions, &EndCondition::IsCompleted);
}

bool EndConditionGroup::IsFailed() const {
    return std::ranges::any_of(m_endConditions, &EndCondition::IsFailed);
}

void EndConditionGroup::ScoreAdded(std::int64_t amount) {
    for (const auto& condition : m_endConditions) condition->ScoreAdded(amount);
}

void EndConditionGroup::TileDamaged(const TileInstance& instance) {
    for (const auto& condition : m_endConditions) condition->TileDamaged(instance);
}

void EndConditionGroup::TileCollected(const TileInstance& instance) {
    for (const auto& condition : m_endConditions) condition->TileCollected(instance);
}

void EndConditionGroup::LayerCollected(const LayerInstance& instance) {
    for (const auto& condition : m_endConditions) condition->LayerCollected(instance);
}

void EndConditionGroup::LayerCreated(const LayerInstance& instance) {
    for (const auto& condition : m_endConditions) condition->LayerCreated(instance);
}

void EndConditionGroup::Hash(FNVHash32& hashFunc) const {
    // The order in which conditions were added affects the hash, so it must be the same wherever
    // hashes are compared.
    for (const auto& condition : m_endConditions) condition->Hash(hashFunc);
}

}  // namespace quillby::rules
