#pragma once

#include <vector>

#include "shared/board/elements/elevators/tile_swap_meta_info.h"
#include "shared/config/board/game_random.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

class ElevatorComponent;
class ElevatorSpawnerComponent;
class Gamelogic;

// Each time the board comes to rest after a move, lets the elevators rise, the spawners spawn and the thunder strike.
// A pass that changes anything leads to a cascade, and so to another pass.
class ElevatorControl final : public IEventListener {
public:
    using TileSwapMetaInfo = rules::TileSwapMetaInfo;

    // Draws once from the level's generator, whether or not the level has elevators.
    explicit ElevatorControl(Gamelogic& gamelogic);
    void Dispose();

    void RegisterElevator(ElevatorComponent* elevator);
    void UnregisterElevator(ElevatorComponent* elevator);
    void RegisterSpawner(ElevatorSpawnerComponent* spawner);
    void UnregisterSpawner(ElevatorSpawnerComponent* spawner);
    void RegisterForThunder(int elevatorId);

    void OnEvent(const Event& event) override;

private:
    void RunPass();
    bool MoveAndSpawn();
    bool RunElevators();
    bool RunSpawners();
    ElevatorSpawnerComponent* GetNextSpawner();
    bool RunThunder();
    void FinishSwaps();

    Gamelogic& m_gamelogic;
    GameRandom m_random;
    std::vector<ElevatorSpawnerComponent*> m_spawners;
    std::vector<ElevatorComponent*> m_elevators;
    std::vector<int> m_thunderActivations;  // Elevators collected on a thunder cell.
    bool m_processingElevators = false;
    std::vector<TileSwapMetaInfo> m_tileSwapBuffer;
    std::vector<int> m_tilesReleasedDuringElevations;
    int m_step = 0;  // Passes in a row that changed the board.
};

}  // namespace quillby::rules
