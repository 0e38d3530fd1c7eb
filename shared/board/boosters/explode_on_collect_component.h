#pragma once

#include <map>

#include "shared/board/boosters/booster_component.h"
#include "shared/board/boosters/booster_hit.h"

namespace quillby::rules {

// A blocker of any size that explodes in rings after it is destroyed. What is in its line of sight is settled when
// the explosion starts, so a booster blocker that the first ring destroys still shadows the second.
class ExplodeOnCollectComponent final : public BoosterComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::ExplodeOnCollect; }
    BoosterType GetBoosterType() const override { return BoosterType::ExplodeOnCollect; }
    bool CanBeActivatedByBooster() const override { return false; }
    bool ActivatesAfterCascade() const override { return true; }

    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void StartActivation(Gamelogic& gamelogic) override;
    bool Step(BoosterChainResolver& chainResolver) override;

private:
    enum class Shape { Normal, Diamond };

    Point BottomLeft() const;
    Point TopRight() const;
    void InitDiagonalHits(Gamelogic& gamelogic);
    void InitLineOfSightHits(Gamelogic& gamelogic);
    void InitHit(Gamelogic& gamelogic, Point origin, Point target);
    void DamageOwnLayers(Gamelogic& gamelogic);
    void DamageCell(BoosterChainResolver& chainResolver, Point position);

    int m_radius = 0;
    Shape m_shape = Shape::Normal;
    bool m_damageParentCell = false;
    int m_activationStep = 0;
    DamagedObjects m_damaged;
    std::map<int, LayerType> m_hits;  // The cells in reach by grid index, with the carpet that each receives.
};

}  // namespace quillby::rules
