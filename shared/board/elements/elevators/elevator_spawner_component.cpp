/*
 * Turns the tile on its layer into an elevator once enough credit has built up. Step adds the
 * spawn rate to a counter, CanSpawn asks for at least 1 on it and a tile that may be replaced, and
 * SpawnNext spends it. ElevatorControl keeps a pointer to the component from Init until Silence.
 */
#include "shared/board/elements/elevators/elevator_spawner_component.h"

#include <cmath>

#include "shared/board/elements/element_support.h"
#include "shared/board/elements/elevators/elevator_component.h"
#include "shared/board/elements/elevators/elevator_control.h"
#include "shared/board/tile_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void ElevatorSpawnerComponent::SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable& config) {
    constexpr std::string_view SPAWN_RATE = "spawnrate";
    if (!config.Has(SPAWN_RATE)) return;
    m_spawnRate = config.GetFloat(SPAWN_RATE);
    // A whole number does not read as a float.
    if (m_spawnRate == 0) m_spawnRate = static_cast<float>(config.GetInt(SPAWN_RATE));
}

void ElevatorSpawnerComponent::Init(GridObjectInstance& parent, Gamelogic* gamelogic) {
    GameComponent::Init(parent, gamelogic);
    if (gamelogic) gamelogic->GridControl().ElevatorControl().RegisterSpawner(this);
}

void ElevatorSpawnerComponent::Silence(Gamelogic& gamelogic) {
    gamelogic.GridControl().ElevatorControl().UnregisterSpawner(this);
}

bool ElevatorSpawnerComponent::CanSpawn() const {
    const Cell* cell = Parent()->Cell();
    return m_spawnCounter >= 1 && ElevatorComponent::IsValidForElevation(cell) &&
           !ElevatorComponent::AlreadyTakenByElevator(cell) && !cell->Tile()->IsBooster() &&
           !cell->Tile()->IsDetectable();
}

void ElevatorSpawnerComponent::SpawnNext(GridControl& gridControl) {
    const TileInstance* elevator =
        DestroyAndReplaceTile(gridControl, Parent()->Cell(), TileType::ElevatingBalloon, true);
    gridControl.TileAdded(*elevator->GroupedTile());
    // Keeps the fraction for later: at a rate of 0.75 the counter reads 0.75, then 1.5, spawns,
    // and goes on from 0.5. Whole units saved up while the cell was blocked are dropped, so 3.5
    // leaves 0.5 too.
    m_spawnCounter = std::fmod(m_spawnCounter, 1.0f);
}

}  // namespace quillby::rules
