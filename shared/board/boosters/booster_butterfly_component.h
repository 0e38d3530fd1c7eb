#pragma once

#include "shared/board/boosters/booster_component.h"
#include "shared/rules/finders/targeting.h"

namespace quillby::rules {

// The seeking booster: it blasts a small plus around itself and releases planes, which carry the bomb or line cleaner
// that it was swapped with. Under the legacy rules it hits its targets directly instead.
class BoosterButterflyComponent : public BoosterComponent {
public:
    static constexpr int TRAVEL_DURATION = 3;

    // Creates a tile of a butterfly kind and queues it to fire without an opening blast.
    static BoosterButterflyComponent* Launch(GridControl& gridControl, Cell* cell, TileType type);

    ComponentType GetComponentType() const override { return ComponentType::BoosterButterfly; }
    BoosterType GetBoosterType() const override { return BoosterType::Butterfly; }
    BoosterCombinations GetCombination() const override;
    bool DestroyedByCombination() const override { return m_noEffect; }

    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void OnPreCreated(Gamelogic* gamelogic) override;
    void OnCreated(Gamelogic* gamelogic) override;
    // The opening blast.
    void GetAffectedObjects(Gamelogic& gamelogic, AffectedObjects& affected) override;
    void Combined(Gamelogic& gamelogic, BoosterComponent* other, bool isSelected) override;
    void Reset() override;
    void StartActivation(Gamelogic& gamelogic) override;
    bool Step(BoosterChainResolver& chainResolver) override;

    AreaTargetType GetTargetType() const;
    void SetOverrideTargetCount(int count) { m_targetCount = count; }
    void SpawnedByLightning(const BoosterComponent& lightning, bool legacy);
    bool WasSpawnedByLightning() const { return m_wasSpawnedByLightning; }

    bool skipActivationDamage = false;
    bool lowerDetectablePriority = false;
    bool ignoreButterflyMultiplier = false;

protected:
    virtual int GetTargetCount() const;
    // The cells in view to hit directly.
    std::vector<Cell*> GetTargetObjects(BoosterChainResolver& chainResolver);

    int m_targetCount = 0;

private:
    void HitTargets(BoosterChainResolver& chainResolver);
    void SpawnComboButterfly(GridControl& gridControl, Cell* cell);

    int m_normalTargetCount = 0;
    int m_comboTargetCount = 0;
    int m_doubleComboTargetCount = 0;
    int m_explodeDelay = 0;
    int m_hitDelay = 0;

    BoosterType m_replacementBooster = BoosterType::None;
    BoosterActivationDirection m_replacementDirection = BoosterActivationDirection::None;
    bool m_noEffect = false;
    bool m_isDoubleButterfly = false;
    bool m_wasSpawnedByLightning = false;
    int m_targetMultiplier = 1;
    int m_randomSeed = 0;
    int m_triggerId = 0;
    int m_activationStep = 0;
    std::optional<Point> m_activationPoint;
};

}  // namespace quillby::rules
