#pragma once

#include <vector>

#include "shared/board/elements/game_component.h"
#include "shared/config/board/objective.h"

namespace quillby::rules {

// Eats collected tiles of one kind after another; the consumer control feeds it. Each time it has had its fill, its
// object's random-damage booster fires, and then it moves on to its next target.
class ConsumerComponent final : public GameComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::Consumer; }
    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void SetGroupedTileType(const GroupedTileType& groupedTile) override;
    void OnCreated(Gamelogic* gamelogic) override;
    void OnMessage(Gamelogic& gamelogic, MessageType message) override;
    void Silence(Gamelogic& gamelogic) override;

    const std::vector<Objective>& Targets() const { return m_targets; }
    // Null when it has none.
    const Objective* Target() const;
    // What is still to be eaten of the current target.
    int Counter() const { return m_counter; }
    void DecrementCounter(int value) { m_counter -= value; }
    void TargetCompleted(Gamelogic& gamelogic);

private:
    void SetTarget(Gamelogic& gamelogic, int index);

    std::vector<Objective> m_targets;
    int m_targetIndex = 0;
    int m_counter = 0;
    std::vector<int> m_damagePercentages;  // One for each opening; the last repeats.
    int m_damagePercentageIndex = 0;
};

}  // namespace quillby::rules
