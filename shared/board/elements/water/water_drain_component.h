#pragma once

#include "shared/board/elements/game_component.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

// Counts once for the water objective, when water reaches its cell.
class WaterDrainComponent final : public GameComponent, public IEventListener {
public:
    ComponentType GetComponentType() const override { return ComponentType::WaterDrain; }
    void OnCreated(Gamelogic* gamelogic) override;
    void Silence(Gamelogic& gamelogic) override;
    void OnEvent(const Event& event) override;

    bool IsConnected() const { return m_isConnected; }

private:
    Gamelogic* m_gamelogic = nullptr;
    bool m_isConnected = false;
};

}  // namespace quillby::rules
