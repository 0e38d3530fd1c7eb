/*
 * Declares a component that reads an objective and an amount from its config and reports progress
 * on damage.
 */
#pragma once

#include <cstdint>

#include "shared/board/elements/game_component.h"

namespace quillby::rules {

// Counts every hit on its tile towards an objective.
class ObjectiveIncrementComponent final : public GameComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::ObjectiveIncrement; }
    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void OnDamaged(Gamelogic& gamelogic, int damageSourceId) override;

private:
    ObjectiveType m_objectiveType = ObjectiveType::None;
    // Replaced by the scoring group's score when score objectives are in use and there is a parent
    // tile.
    std::int64_t m_amountPerHit = 0;
};

}  // namespace quillby::rules
