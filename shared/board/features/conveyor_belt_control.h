#pragma once

#include <optional>
#include <span>
#include <vector>

#include "shared/config/board/conveyor_belt.h"
#include "shared/rules/game_event_manager.h"

namespace quillby::rules {

class Cell;
class Gamelogic;
class Grid;
class GridObjectInstance;
class LayerInstance;
class TileInstance;

// Owns the belts of the current board and advances each by one cell a move. What leaves a belt's end may loop or warp
// round to its start, and a belt with a warp-in may be fed new tiles and layers.
class ConveyorBeltControl final : public IEventListener {
public:
    explicit ConveyorBeltControl(Gamelogic& gamelogic);
    void Dispose();

    // Takes working copies, numbered from 1 and with their flow completed.
    void Init(std::span<const ConveyorBelt> belts);
    std::span<const ConveyorBelt> Belts() const { return m_belts; }
    bool HasBelt(const Cell* cell) const;

    // False when there is no belt, or they have moved already during this move.
    bool UpdateBelts();

    void OnEvent(const Event& event) override;

private:
    // What will enter a belt's first cell: what left its end, or else what it is fed.
    struct Intake {
        TileInstance* tile = nullptr;
        Cell* tileCell = nullptr;
        std::vector<LayerInstance*> layers;
        const GroupedTileType* feedTile = nullptr;
        LayerType feedLayer = LayerType::None;
    };

    void UpdateBelt(const ConveyorBelt& belt);
    void AdvanceCell(const ConveyorBelt& belt, int index, Intake& intake);
    void FlowInto(Cell* cell, Cell* target);
    void LoopAround(Cell* cell, Intake& intake);
    void WarpOut(Cell* cell, Point warpPoint, Intake& intake);
    void FlowTile(TileInstance* tile, Cell* target);
    void FlowLayers(const Cell* cell, Cell* target);
    void WarpLayers(const Cell* cell, std::optional<Point> warpPoint, Intake& intake);
    void FeedTile(const ConveyorBelt& belt, const Intake& intake);
    void FeedLayer(const ConveyorBelt& belt, const Intake& intake);
    void BeginMoveReport(const GridObjectInstance* object, Point to, std::optional<Point> warpFrom = {});
    void EndAction();

    Cell* FlowCell(const ConveyorBelt::FlowTile& flowTile) const;
    Cell* EntranceCell(const ConveyorBelt& belt) const;
    const GroupedTileType* GetFeedTile(const ConveyorBelt& belt);
    LayerType GetFeedLayer(const ConveyorBelt& belt);
    int CountTiles(const ConveyorBelt& belt, TileType type) const;
    int CountLayers(const ConveyorBelt& belt, LayerType type) const;

    Gamelogic& m_gamelogic;
    Grid& m_grid;
    std::vector<ConveyorBelt> m_belts;
    bool m_hasUpdatedThisMove = true;
};

}  // namespace quillby::rules
