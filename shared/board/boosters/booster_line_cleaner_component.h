#pragma once

#include <array>

#include "shared/board/boosters/activation_delay.h"
#include "shared/board/boosters/ray_booster_component.h"

namespace quillby::rules {

// Clears its row or its column. With another line cleaner it clears both; with a bomb, three of each.
class BoosterLineCleanerComponent final : public RayBoosterComponent {
public:
    using CombinationType = rules::CombinationType;
    static constexpr int RANGE = 100;  // Further than any board reaches.

    ComponentType GetComponentType() const override { return ComponentType::BoosterLineCleaner; }
    BoosterType GetBoosterType() const override { return BoosterType::LineCleaner; }
    BoosterCombinations GetCombination() const override;
    BoosterActivationDirection ActivationDirection() const override { return m_direction; }
    bool DestroyedByCombination() const override { return m_combination == CombinationType::Destroy; }
    void Describe(BoosterInstanceMetaData& metaData) const override;

    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    // Nearest first.
    void GetAffectedObjects(Gamelogic& gamelogic, AffectedObjects& affected) override;
    void Combined(Gamelogic& gamelogic, BoosterComponent* other, bool isSelected) override;
    bool WillRotateIfCombined(Gamelogic& gamelogic, const BoosterComponent* other, bool isSelected) const override;
    void Reset() override;
    void StartActivation(Gamelogic& gamelogic) override;
    bool Step(BoosterChainResolver& chainResolver) override;
    bool EndActivation() override;

private:
    // The line through the activation point, and those beside it that only a wide blast uses.
    struct Lanes {
        Line middle;
        Line higher;
        Line lower;
    };

    bool Clears(BoosterActivationDirection direction) const;
    void LoadRays(Gamelogic& gamelogic);
    void ApplyBlocks();
    void FireLanes(BoosterChainResolver& chainResolver, Lanes& lanes, BoosterActivationDirection direction);
    bool IsDone(const Lanes& lanes, int origin, int size) const;

    BoosterActivationDirection m_direction = BoosterActivationDirection::Horizontal;
    EffectDirection m_blockDirection = EffectDirection::None;  // The ray that ends after m_blockRange cells.
    int m_blockRange = 0;
    CombinationType m_combination = CombinationType::None;
    std::optional<Point> m_activationPoint;
    ActivationDelay m_delay;
    Lanes m_rows;
    Lanes m_columns;
};

}  // namespace quillby::rules
