#pragma once

#include "shared/board/boosters/booster_butterfly_component.h"

namespace quillby::rules {

// The effect of a consumer that has been fed: it hits a share of the board, choosing its cells as a butterfly does.
class DamageRandomComponent final : public BoosterButterflyComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::DamageRandom; }
    BoosterType GetBoosterType() const override { return BoosterType::DamageRandom; }
    bool CanBeActivatedByBooster() const override { return false; }
    bool ActivatesAfterCascade() const override { return true; }
    bool ShouldCollectAfterActivation() const override { return false; }

    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void StartActivation(Gamelogic& gamelogic) override;
    bool Step(BoosterChainResolver& chainResolver) override;

    void SetTargetPercentage(int percentage) { m_targetPercentage = percentage; }

private:
    int GetTargetCount() const override { return m_targetCount; }

    int m_targetPercentage = 0;
    int m_activationDelay = 0;
    int m_stepsWaited = 0;
};

}  // namespace quillby::rules
