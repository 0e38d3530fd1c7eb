#pragma once

#include "shared/board/elements/game_component.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

// Removes a tile of its colour that comes to rest in its cell.
class AutoRemoveComponent final : public GameComponent, public IEventListener {
public:
    ComponentType GetComponentType() const override { return ComponentType::AutoRemover; }
    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void OnCreated(Gamelogic* gamelogic) override;
    void Silence(Gamelogic& gamelogic) override;
    void OnEvent(const Event& event) override;

private:
    Gamelogic* m_gamelogic = nullptr;
    Cell* m_currentCell = nullptr;
    TileType m_collectType = TileType::None;
};

}  // namespace quillby::rules
