#pragma once

#include "shared/board/elements/game_component.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

// A suitcase. Once a detector has seen it, it launches a projectile at the end of the cascade and is collected as that
// goes off.
class DetectableComponent final : public GameComponent, public IEventListener {
public:
    ComponentType GetComponentType() const override { return ComponentType::Detectable; }
    void Silence(Gamelogic& gamelogic) override;
    void OnEvent(const Event& event) override;

    void Detected(Gamelogic& gamelogic);

private:
    void SpawnProjectile();

    Gamelogic* m_gamelogic = nullptr;
    BoosterComponent* m_booster = nullptr;  // The projectile, once it is launched.
};

}  // namespace quillby::rules
