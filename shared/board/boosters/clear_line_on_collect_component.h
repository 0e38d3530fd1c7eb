#pragma once

#include "shared/board/boosters/ray_booster_component.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

// A blocker that clears lines from its cell when it is destroyed or, if so configured, in each move that damages it.
class ClearLineOnCollectComponent final : public RayBoosterComponent, public IEventListener {
public:
    ComponentType GetComponentType() const override { return ComponentType::ClearLineOnCollect; }
    BoosterType GetBoosterType() const override { return BoosterType::ClearLineOnCollect; }
    bool CanBeActivatedByBooster() const override { return false; }
    bool ActivatesAfterCascade() const override { return true; }
    bool ShouldCollectAfterActivation() const override { return !SurvivesFiring(); }
    // Several of these fire one after another rather than together.
    int DeferActivationBy() const override { return 8; }
    void Describe(BoosterInstanceMetaData& metaData) const override;

    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void Init(GridObjectInstance& parent, Gamelogic* gamelogic) override;
    void Silence(Gamelogic& gamelogic) override;
    void OnDamaged(Gamelogic& gamelogic, int damageSourceId) override;
    void OnEvent(const Event& event) override;
    void Reset() override;
    void StartActivation(Gamelogic& gamelogic) override;
    bool Step(BoosterChainResolver& chainResolver) override;

private:
    bool SurvivesFiring() const;
    void FireRays(BoosterChainResolver& chainResolver);

    EffectDirection m_effectDirection = EffectDirection::Horizontal;
    int m_effectRange = -1;  // Negative for no limit.
    bool m_shouldActivateOnDamage = false;
    int m_activationDelay = 0;
    int m_delaySteps = 0;
    Line m_row;
    Line m_column;
};

}  // namespace quillby::rules
