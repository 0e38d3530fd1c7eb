#pragma once

#include <vector>

#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

class Cell;
class Gamelogic;
class GridObjectInstance;
class LayerInstance;
class WaterDrainComponent;
class WaterSourceComponent;

// Floods every cell that the water can reach, and keeps the cheapest way from a source to each drain so that guided
// effects can dig along it.
class WaterControl final : public IEventListener {
public:
    explicit WaterControl(Gamelogic& gamelogic);
    void Dispose();
    // Forgets the sources and the water of the grid that is being left.
    void Reset();

    void WaterSourceCreated(WaterSourceComponent* source);
    void WaterSourceDisposed(WaterSourceComponent* source);
    void WaterDrainCreated(WaterDrainComponent* drain);
    void WaterDrainDisposed(WaterDrainComponent* drain);
    void WaterDrainSubmerged(WaterDrainComponent* drain);

    // True when the water reached a new cell.
    bool Spread();
    bool IsOnOptimalPath(const Cell* cell) const;

    void OnEvent(const Event& event) override;

private:
    struct ConnectedWater {
        Cell* cell = nullptr;
        GridObjectInstance* instance = nullptr;  // The source tile or the water layer, to follow through a flip.
    };

    struct QueuedCell {
        Cell* source = nullptr;
        Cell* cell = nullptr;
        int distance = 0;
    };

    struct OptimalPath {
        WaterDrainComponent* drain = nullptr;
        std::vector<Cell*> path;
        std::vector<WaterSourceComponent*> unreachableSources;
    };

    LayerInstance* CreateWater(Cell* cell);
    void QueueNeighbors(Cell* cell, int distance);
    bool TryQueue(Cell* from, int dx, int dy, int distance);
    bool Flood();
    void CalculateOptimalPaths();
    void InvalidatePaths();

    Gamelogic& m_gamelogic;
    std::vector<WaterSourceComponent*> m_sources;
    std::vector<ConnectedWater> m_connectedWater;
    std::vector<OptimalPath> m_optimalPaths;  // One for each drain that is still dry.
    bool m_arePathsCurrent = true;
    std::vector<QueuedCell> m_queue;
    std::vector<bool> m_visitedCells;  // By grid index.
};

}  // namespace quillby::rules
