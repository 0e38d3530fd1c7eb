#pragma once

#include "shared/board/elements/game_component.h"

namespace quillby::rules {

class GridControl;

// A layer that turns the tile on it into an elevator, at a rate given in elevators per pass.
class ElevatorSpawnerComponent final : public GameComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::ElevatorSpawner; }
    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void Init(GridObjectInstance& parent, Gamelogic* gamelogic) override;
    void Silence(Gamelogic& gamelogic) override;

    bool CanSpawn() const;
    void SpawnNext(GridControl& gridControl);
    void Step() { m_spawnCounter += m_spawnRate; }

private:
    float m_spawnRate = 1;
    float m_spawnCounter = 0;
};

}  // namespace quillby::rules
