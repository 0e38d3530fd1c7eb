#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "shared/board/arena.h"
#include "shared/board/cell.h"
#include "shared/board/instance_index.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/objective.h"

namespace quillby::rules {

class Gamelogic;
class GridControl;

// The options of the objective searches.
struct FindObjectivesFilter {
    bool checkInsideFrames = true;
    bool includeOnlyIncomplete = true;
    bool canBeDamagedOnly = false;
    bool vtWalls = true;
    bool hzWalls = true;
};

// The objectives that depend on the whole board rather than on one cell; null where there is none.
struct BoardObjectives {
    const Objective* spread = nullptr;
    const Objective* water = nullptr;
    const Objective* wall = nullptr;
};

// What the tiles of each kind serve, for those who ask about many tiles while neither the objectives, nor their
// progress, nor the filter change: a search over the board, or a round of the bot's scoring. A tile is of a kind by
// its objective alias and the objective that it stands for; tiles that frame others are asked about one by one.
class TileObjectiveMemo {
public:
    // Needed whenever the objectives, their progress or the filter may have changed.
    void Forget() {
        if (++m_generation == 0) {
            m_entries.fill({});
            m_generation = 1;
        }
    }

private:
    friend class Grid;

    struct Entry {
        std::uint32_t generation = 0;
        TileType standsFor = TileType::None;
        const Objective* objective = nullptr;
    };
    std::uint32_t m_generation = 1;
    std::array<Entry, static_cast<std::size_t>(TileType::MaxValue) + 1> m_entries{};
};

// The board of a level: a rectangle of cells, an index of the live tiles and layers, and the searches over both.
// Searches go in index order, bottom row first, append to the caller's lists, and include both rows of a range.
class Grid {
public:
    Grid(int width, int height);
    // A snapshot with cells, tiles and layers of its own and an empty index. Its objects point at the level's
    // definitions, components and modifiers, so it is read-only and must not outlive the level.
    explicit Grid(const Grid& other);
    Grid(Grid&&) noexcept = default;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int ToIndex(int x, int y) const { return x + y * m_width; }
    int ToIndex(Point point) const { return ToIndex(point.x, point.y); }
    Point ToPoint(int index) const { return {index % m_width, index / m_width}; }
    int ConvertIndex(int index, int newWidth) const { return index % m_width + index / m_width * newWidth; }
    bool IsInside(int x, int y) const { return x >= 0 && x < m_width && y >= 0 && y < m_height; }

    // Null outside the grid, and where no cell has been made.
    Cell* Get(int x, int y) const { return IsInside(x, y) ? m_items[ToIndex(x, y)] : nullptr; }
    Cell* Get(Point point) const { return Get(point.x, point.y); }
    Cell* Get(int index) const { return index >= 0 && index < Count(m_items) ? m_items[index] : nullptr; }
    TileInstance* TileAt(int x, int y) const {
        const Cell* cell = Get(x, y);
        return cell ? cell->Tile() : nullptr;
    }
    bool Exists(int x, int y) const {
        const Cell* cell = Get(x, y);
        return cell && cell->Exists();
    }
    bool Exists(Point point) const { return Exists(point.x, point.y); }
    std::span<Cell* const> Cells() const { return m_items; }
    // Goes up with every change of a cell, a tile or a layer on the board; a reading of the board that was taken at
    // the same count still holds.
    std::uint64_t Changes() const { return *m_changes; }
    // The count when cells were last made, put in place or taken away; a reading taken at a higher count may
    // update only the cells whose own count has gone past it.
    std::uint64_t LayoutChanges() const { return m_layoutChanges; }
    // The count at the last change of a cell of the column.
    std::uint64_t ColumnChanges(int x) const { return m_columnChanges[x]; }
    // The cells of those of the rows that lie on the grid.
    std::span<Cell* const> Rows(int yMin, int yMax) const;

    // Makes a cell and stores it at its position. The cell that it replaces lives on as long as the grid.
    Cell* CreateCell(int x, int y, bool exists, bool isPassThrough, bool isCascadeSource);
    void Set(int x, int y, Cell* cell);
    void Clear();

    // The index. Announcing an object twice, or withdrawing one that is not there, does nothing.
    void TileCreated(TileInstance* tile) { m_tileIndex.Add(tile); }
    void TileDestroyed(const TileInstance* tile) { m_tileIndex.Remove(tile); }
    void LayerCreated(LayerInstance* layer) { m_layerIndex.Add(layer); }
    void LayerDestroyed(const LayerInstance* layer) { m_layerIndex.Remove(layer); }
    TileInstance* GetTileById(int id) const { return m_tileIndex.Find(id); }
    LayerInstance* GetLayerById(int id) const { return m_layerIndex.Find(id); }
    // In no particular order, on the board or not.
    void FindTiles(TileType type, std::vector<TileInstance*>& output) const;
    void FindLayers(LayerType type, std::vector<LayerInstance*>& output) const;
    bool HasTile(TileType type, bool checkInsideFrames) const;
    bool HasLayer(LayerType type) const;

    // Counts, of existing cells only.
    int CountExistingCells() const;
    int CountTiles(TileType type, bool checkInsideFrames = false) const;
    int CountObjectiveTiles(TileType aliasType, bool checkInsideFrames, Gamelogic& gamelogic, int yMin, int yMax) const;
    int CountLayers(LayerType type) const;
    int CountObjectiveLayers(LayerType aliasType, int yMin, int yMax) const;
    int CountCellsWithNoLayer(int yMin, int yMax) const;
    int CountCellsWithNoBlockers() const;
    // The count of cells without blockers as of the last update, which spawn conditions go by.
    int GetFreeCellsCount() const { return m_freeCellsCount; }
    void UpdateFreeCellsCount() { m_freeCellsCount = CountCellsWithNoBlockers(); }

    static bool IsFramedTile(const TileInstance* instance, TileType type);
    static bool IsFramedTileAlias(const TileInstance* instance, TileType aliasType, Gamelogic& gamelogic);

    // The boosters that the player can set off.
    std::vector<TileInstance*> GetBoosters(int minY, int maxY) const;
    void GetBoosters(std::vector<TileInstance*>& boosters, int minY, int maxY) const;
    // With `hitTiles`, which collects the owners, a multi-cell tile is listed once.
    void FindBreakableNeighbors(Gamelogic& gamelogic, const Cell* cell, std::vector<TileInstance*>& neighbors,
                                MatchGroup matchedGroup, bool allowNonBlockers, int yMin, int yMax,
                                std::vector<TileInstance*>* hitTiles) const;
    void FindBreakableNeighbors(Gamelogic& gamelogic, const Cell* cell, std::vector<TileInstance*>& neighbors,
                                MatchGroup matchedGroup, bool allowNonBlockers) const;
    void FindBreakableNeighborLayers(Cell* cell, std::vector<LayerInstance*>& damagedLayers,
                                     DamageType damageType) const;
    static bool PassBreakableLayerHeuristic(const LayerInstance* layer, Cell* damageSource,
                                            std::span<LayerInstance* const> damagedLayers, DamageType damageType);
    void FindCellsWithBlocks(bool canBeDamagedOnly, int yMin, int yMax, std::vector<Cell*>& result,
                             std::vector<int>& blockHps) const;
    // Unlike the other searches, this one leaves out its upper row, and cells that are listed already.
    void FindCellsInColumn(int yMin, int yEnd, int x, std::vector<Cell*>& result) const;
    void FindCellsWithConsumables(Gamelogic& gamelogic, int yMin, int yMax, std::vector<Cell*>& result) const;
    void FindCellsWithCollectableTiles(int yMin, int yMax, std::vector<Cell*>& result) const;
    void FindCellsWithCollectableTiles(std::vector<Cell*>& result) const;

    // Depth first: down, left, up, right.
    using CellFilter = std::function<bool(Cell*)>;
    std::vector<Cell*> GetFloodFillArea(Point start, const CellFilter& filter) const;
    void GetBresenhamLine(int x0, int y0, int x1, int y1, std::vector<Cell*>& cells) const;
    // Every cell that the segment touches, and both side cells where it passes through a corner.
    void GetCellsOverlappedByLine(int x0, int y0, int x1, int y1, std::vector<Cell*>& cells) const;

    // Objective searches. Results point into `objectives`.
    const Objective* GetSpreadObjective(std::span<const Objective> objectives) const;
    const Objective* GetWaterObjective(std::span<const Objective> objectives) const;
    const Objective* GetWallObjective(std::span<const Objective> objectives, bool vt, bool hz) const;
    BoardObjectives GetBoardObjectives(std::span<const Objective> objectives, const FindObjectivesFilter& filter) const;
    // Given a level, objectives that have reached their target are passed over.
    static const Objective* GetObjective(const TileInstance* tile, std::span<const Objective> objectives,
                                         bool checkInsideFrames, Gamelogic* gamelogic);
    static const Objective* GetObjective(Gamelogic& gamelogic, std::span<LayerInstance* const> layers, int index,
                                         std::span<const Objective> objectives);
    static ObjectiveType GetObjectiveType(Gamelogic& gamelogic, std::span<LayerInstance* const> layers, int index,
                                          std::span<const Objective> objectives);
    static int CountNonIgnoredLayers(std::span<LayerInstance* const> layers);
    // The objective of GetObjective for the tile, given a level, if the filter wants it.
    static const Objective* FindWantedObjective(const TileInstance* tile, Gamelogic& gamelogic,
                                                std::span<const Objective> objectives,
                                                const FindObjectivesFilter& filter, TileObjectiveMemo* memo);
    // The objective of the lowest order that a hit on the cell would serve.
    const Objective* FindObjectiveInCell(Cell* cell, Gamelogic& gamelogic, const FindObjectivesFilter& filter,
                                         std::span<const Objective> objectives) const;
    // With a memo, which must have been kept under the same objectives, progress and filter.
    const Objective* FindObjectiveInCell(Cell* cell, Gamelogic& gamelogic, std::span<const Objective> objectives,
                                         const BoardObjectives& boardObjectives, const FindObjectivesFilter& filter,
                                         TileObjectiveMemo* memo = nullptr) const {
        // Most cells have no layers on a board without objectives of its own, and only their tile counts.
        if (cell && cell->Exists() && !cell->HasAnyLayer() && !boardObjectives.spread && !boardObjectives.water &&
            !boardObjectives.wall) {
            return FindTileObjective(cell->Tile(), gamelogic, objectives, filter, memo);
        }
        return SearchCellForObjective(cell, gamelogic, objectives, boardObjectives, filter, memo);
    }
    // What a hit on the tile would serve in a cell without layers, on a board without objectives of its own.
    static const Objective* FindTileObjective(TileInstance* tile, Gamelogic& gamelogic,
                                              std::span<const Objective> objectives, const FindObjectivesFilter& filter,
                                              TileObjectiveMemo* memo);
    void FindCellsWithObjectives(std::span<const Objective> objectives, const FindObjectivesFilter& filter,
                                 Gamelogic& gamelogic, int yMin, int yMax, std::vector<Cell*>& result) const;
    // Also lists, beside each cell, the objective that FindObjectiveInCell finds in it. The memo is forgotten first.
    void FindCellsWithObjectives(std::span<const Objective> objectives, const FindObjectivesFilter& filter,
                                 Gamelogic& gamelogic, int yMin, int yMax, std::vector<Cell*>& result,
                                 std::vector<const Objective*>& objectivesFound, TileObjectiveMemo* memo) const;
    // Appends the cells of the rows in which FindObjectiveInCell finds an objective, and beside each that objective.
    // The memo is forgotten first.
    void ListObjectiveCells(std::span<const Objective> objectives, const BoardObjectives& boardObjectives,
                            const FindObjectivesFilter& filter, Gamelogic& gamelogic, int yMin, int yMax,
                            std::vector<Cell*>& result, std::vector<const Objective*>& objectivesFound,
                            TileObjectiveMemo* memo) const;
    // Those that FindCellsWithObjectives settles for when a spread objective finds no cell: cells that could take
    // carpet once they have been hit.
    static bool CanTakeSpreadOnceHit(const Cell* cell, GridControl& gridControl);

    // Top row first: '#' for no cell, '-' for an empty one, else the initial of the tile's colour.
    std::string ToString() const;

private:
    // FindObjectiveInCell for a cell that has layers or a board that has objectives of its own.
    const Objective* SearchCellForObjective(Cell* cell, Gamelogic& gamelogic, std::span<const Objective> objectives,
                                            const BoardObjectives& boardObjectives, const FindObjectivesFilter& filter,
                                            TileObjectiveMemo* memo) const;
    Cell* CopyCell(const Cell& original, int x);

    int m_width;
    int m_height;
    int m_freeCellsCount = 0;
    std::vector<Cell*> m_items;
    std::unique_ptr<std::uint64_t> m_changes;  // Where the cells count.
    std::uint64_t m_layoutChanges = 0;
    std::unique_ptr<std::uint64_t[]> m_columnChanges;
    InstanceIndex<TileInstance, TileType> m_tileIndex;
    InstanceIndex<LayerInstance, LayerType> m_layerIndex;
    Arena<Cell> m_cells;
    Arena<TileInstance> m_snapshotTiles;
    Arena<LayerInstance> m_snapshotLayers;
};

}  // namespace quillby::rules
