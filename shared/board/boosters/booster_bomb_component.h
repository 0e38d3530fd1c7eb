#pragma once

#include "shared/board/boosters/activation_delay.h"
#include "shared/board/boosters/blast_area.h"
#include "shared/board/boosters/booster_component.h"
#include "shared/board/boosters/booster_hit.h"

namespace quillby::rules {

// Blasts the 5 x 5 square around it, a ring each step; 7 x 7 when two bombs are swapped together.
class BoosterBombComponent final : public BoosterComponent {
public:
    static constexpr int DEFAULT_EXPLOSION_DIMENSION = 2;
    static constexpr int COMBO_EXPLOSION_DIMENSION = 3;

    ComponentType GetComponentType() const override { return ComponentType::BoosterBomb; }
    BoosterType GetBoosterType() const override { return BoosterType::Bomb; }
    BoosterCombinations GetCombination() const override;
    int ComboGroupId() const override { return m_triggerId; }
    bool DestroyedByCombination() const override { return m_combination == BombCombinationType::Destroy; }

    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void GetAffectedObjects(Gamelogic& gamelogic, AffectedObjects& affected) override;
    void Combined(Gamelogic& gamelogic, BoosterComponent* other, bool isSelected) override;
    void Reset() override;
    void StartActivation(Gamelogic& gamelogic) override;
    bool Step(BoosterChainResolver& chainResolver) override;
    bool EndActivation() override;

    // The bombs of one lightning hit each cell only once between them.
    void SpawnedByLightning(const BoosterComponent& lightning) { m_triggerId = lightning.Id(); }

private:
    enum class BombCombinationType { None, Wide, Destroy };

    // Hits the cells of the blast at the current step's distance from the bomb.
    void HitRing(BoosterChainResolver& chainResolver);
    // The square's centre and how far it reaches from there.
    Point Centre() const;
    int Dimension() const;
    // How far from the bomb's own cell the square reaches; -1 when it has no cells.
    int Reach() const;
    BlastArea Area(Gamelogic& gamelogic) const;

    ActivationDelay m_delay;
    int m_activationStep = 0;
    BombCombinationType m_combination = BombCombinationType::None;
    std::optional<Point> m_activationPoint;
    DamagedObjects m_damaged;
    int m_triggerId = -1;
};

}  // namespace quillby::rules
