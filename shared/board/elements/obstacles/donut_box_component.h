#pragma once

#include <optional>

#include "shared/board/elements/game_component.h"

namespace quillby::rules {

// A box with a door: whatever opens the door does no further damage, unless it is a butterfly with more planes.
class DonutBoxComponent final : public GameComponent {
public:
    static constexpr int DOOR_HP = 9;

    ComponentType GetComponentType() const override { return ComponentType::DonutBox; }
    void OnCreated(Gamelogic* gamelogic) override;
    void OnHitByBooster(Gamelogic& gamelogic, const BoosterInstanceMetaData& booster) override;
    void OnDamaged(Gamelogic& gamelogic, int damageSourceId) override;

private:
    bool m_doorReceivedHit = false;
    std::optional<int> m_doorOpenerId;
    int m_butterflyId = 0;
};

}  // namespace quillby::rules
