/*
 * Stores the board as one row-major array of cells and answers questions about it in two ways.
 * Lookups by type alone mostly use the tile and layer indexes, which may also hold objects that
 * are off the board, so the results are filtered by cell. Questions about objective aliases,
 * frames or a range of rows scan the cells instead. A copied grid fills its cells but not its
 * indexes, so there only the scans find anything. Changes to the layout advance a counter that the
 * cells share with the grid.
 */
#include "shared/board/grid.h"

#include <algorithm>
#include <atomic>
#include "shared/board/elements/water/water_drain_component.h"
#include "shared/board/grid_object_factory.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

bool IsPlayable(const Cell* cell) {
    return cell && cell->Exists();
}

bool IsInPlay(const GridObjectInstance* object) {
    return IsPlayable(object->Cell());
}

bool IsFreeOfBlockers(const Cell* cell) {
    if (!IsPlayable(cell)) return false;
    const TileInstance* tile = cell->Tile();
    // An existing cell without a tile counts as free before its layers are looked at.
    if (!tile) return true;
    const Tile& definition = *tile->Tile();
    if (!definition.CanCascade() || definition.BlocksCascade() || definition.IsBreakable() || tile->IsRescuable() ||
        definition.TakesZeroDamage() || definition.Type() == TileType::Locket) {
        return false;
    }
    return std::ranges::none_of(cell->Layers(), [](const LayerInstance* layer) {
        const LayerType alias = layer->Layer()->ObjectiveAlias();
        // Mist is matched by its own type, the other two by alias, so every layer type that shares
        // those aliases blocks as well.
        return layer->Type() == LayerType::Mist || alias == LayerType::BlindersHz || alias == LayerType::Net1HP;
    });
}

bool IsConnectedDrain(const TileInstance* tile) {
    const auto* drain = tile->GetComponent<WaterDrainComponent>();
    return drain && drain->IsConnected();
}

template <class List, class Test>
int CountIf(const List& list, Test test) {
    return static_cast<int>(std::ranges::count_if(list, test));
}

std::uint64_t NextChangeCounterStart() {
    static std::atomic<std::uint64_t> grids = 0;
    // Leaves each grid 2^32 counts of its own: the first starts at 0, the second at 4294967296.
    // Relaxed order is enough, because the numbers only have to differ between threads.
    return grids.fetch_add(1, std::memory_order_relaxed) << 32;
}

}  // namespace

// Each grid counts its changes from a start of its own, so that a grid made where another one was is never taken for
// it at some count.
Grid::Grid(int width, int height)
    : m_width(width), m_height(height), m_changes(std::make_unique<std::uint64_t>(NextChangeCounterStart())) {
    DebugUtil::AssertTrue(width > 0 && height > 0, "Invalid grid size");
    m_items.resize(static_cast<std::size_t>(width) * height);
}

Grid::Grid(const Grid& other) : Grid(other.m_width, other.m_height) {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // Positions without a cell stay null in the copy.
        if (other.m_items[i]) m_items[i] = CopyCell(*other.m_items[i]);
    }
}

Cell* Grid::CopyCell(const Cell& original) {
    // The new cell still points at the original's tile and layers, so each is replaced below by a
    // copy attached to this cell. Movement and pending disposal are reset, as they belong to the
    // live board.
    Cell* cell = m_cells.New(original);
    cell->SetChangeCounter(m_changes.get());
    if (original.Tile()) {
        TileInstance* tile = m_snapshotTiles.New(*original.Tile());
        tile->DetachInto(cell);
        tile->ClearMovement();
        tile->isDisposalPending = false;
        cell->SetTile(tile);
    }
    // Taken by reference, so that the assignment replaces the pointer in the cell's own list.
    for (LayerInstance*& layer : cell->Layers()) {
        layer = m_snapshotLayers.New(*layer);
        layer->DetachInto(cell);
    }
    return cell;
}

std::span<Cell* const> Grid::Rows(int yMin, int yMax) const {
    // Rows outside the grid are cut off: on a 9 by 9 board, -2 to 1 gives the 18 cells of rows 0
    // and 1, and 10 to 12 gives none. Full rows lie next to each other, so one span covers them.
    const int first = std::max(yMin, 0);
    const int last = std::min(yMax, m_height - 1);
    if (first > last) return {};
    return Cells().subspan(ToIndex(0, first), (last - first + 1) * m_width);
}

Cell* Grid::CreateCell(int x, int y, bool exists, bool isPassThrough, bool isCascadeSource) {
    Cell* cell = m_cells.New(Point{x, y}, exists, isPassThrough, isCascadeSource);
    Set(x, y, cell);
    return cell;
}

void Grid::Set(int x, int y, Cell* cell) {
    DebugUtil::AssertTrue(IsInside(x, y), "Trying to set an invalid cell at ({}, {}), grid size: ({}, {})", x, y,
                          m_width, m_height);
    m_items[ToIndex(x, y)] = cell;
    // The counter lives on the heap, so this pointer holds even when the grid itself is moved.
    if (cell) cell->SetChangeCounter(m_changes.get());
    ++*m_changes;
}

void Grid::Clear() {
    // Only the positions are emptied. The indexes keep their objects until these are withdrawn one
    // by one.
    std::ranges::fill(m_items, nullptr);
    ++*m_changes;
}

void Grid::FindTiles(TileType type, std::vector<TileInstance*>& output) const {
    const std::span<TileInstance* const> tiles = m_tileIndex.OfType(type);
    output.insert(output.end(), tiles.begin(), tiles.end());
}

void Grid::FindLayers(LayerType type, std::vector<LayerInstance*>& output) const {
    // Scans the cells and not the index, so layers come in index order and only from the board,
    // including cells that do not exist.
    for (const Cell* cell : m_items) {
        if (!cell) continue;
        for (LayerInstance* layer : cell->Layers()) {
            if (layer->Type() == type) output.push_back(layer);
        }
    }
}

bool Grid::HasTile(TileType type, bool checkInsideFrames) const {
    if (std::ranges::any_of(m_tileIndex.OfType(type), IsInPlay)) return true;
    // The index knows a tile by its own type and not by what it frames, so framed tiles need a
    // scan.
    return checkInsideFrames && std::ranges::any_of(m_items, [&](const Cell* cell) {
               return IsPlayable(cell) && cell->Tile() && IsFramedTile(cell->Tile(), type);
           });
}

bool Grid::HasLayer(LayerType type) const {
    return std::ranges::any_of(m_layerIndex.OfType(type), [](const LayerInstance* layer) {
        // A cell that does not exist still passes if it hosts walls; CountLayers leaves such cells
        // out.
        return layer->Cell() && (layer->Cell()->Exists() || layer->Cell()->HasHostedWalls());
    });
}

int Grid::CountExistingCells() const {
    return CountIf(m_items, IsPlayable);
}

int Grid::CountTiles(TileType type, bool checkInsideFrames) const {
    if (!checkInsideFrames) return CountIf(m_tileIndex.OfType(type), IsInPlay);
    return CountIf(m_items, [&](const Cell* cell) {
        // A tile counts once, even if it has the type and frames it too.
        return IsPlayable(cell) && cell->Tile() && (cell->Tile()->Type() == type || IsFramedTile(cell->Tile(), type));
    });
}

int Grid::CountObjectiveTiles(TileType aliasType, bool checkInsideFrames, Gamelogic& gamelogic, int yMin,
                              int yMax) const {
    int count = 0;
    for (const Cell* cell : Rows(yMin, yMax)) {
        const TileInstance* tile = IsPlayable(cell) ? cell->Tile() : nullptr;
        if (!tile || tile->Reference() >= 0) continue;
        const bool counts = tile->Tile()->ObjectiveAlias() == aliasType ||
                            (checkInsideFrames && IsFramedTileAlias(tile, aliasType, gamelogic));
        // A drain that is already connected has served its purpose and is not counted.
        if (!counts || (aliasType == TileType::WaterDrain && IsConnectedDrain(tile))) continue;
        // Where damage is the objective, a tile is worth its remaining hits: tiles with 3 and 1
        // hit points add 4, otherwise 2. For a framed match the hit points are still those of the
        // outer tile.
        count += tile->Tile()->IsDamageIsObjectiveValue(gamelogic.Legacy()) ? tile->HitPoints() : 1;
    }
    return count;
}

int Grid::CountLayers(LayerType type) const {
    return CountIf(m_layerIndex.OfType(type), IsInPlay);
}

int Grid::CountObjectiveLayers(LayerType aliasType, int yMin, int yMax) const {
    int count = 0;
    for (const Cell* cell : Rows(yMin, yMax)) {
        if (!IsPlayable(cell)) continue;
        // Counts layers and not cells, so two matching layers in one cell add 2.
        count += CountIf(cell->Layers(), [&](const LayerInstance* layer) {
            return layer->Reference() < 0 && layer->Layer()->ObjectiveAlias() == aliasType;
        });
    }
    return count;
}

int Grid::CountCellsWithNoLayer(int yMin, int yMax) const {
    return CountIf(Rows(yMin, yMax), [](const Cell* cell) { return IsPlayable(cell) && !cell->HasLayer(); });
}

int Grid::CountCellsWithNoBlockers() const {
    return CountIf(m_items, [](const Cell* cell) { return IsFreeOfBlockers(cell); });
}

bool Grid::IsFramedTile(const TileInstance* instance, TileType type) {
    // Starts at the first framed tile, so the outer tile's own type has to be tested by the
    // caller.
    for (const GroupedTileType* child = instance->Child(); child; child = child->child.get()) {
        if (child->type == type) return true;
    }
    return false;
}

bool Grid::IsFramedTileAlias(const TileInstance* instance, TileType aliasType, Gamelogic& gamelogic) {
    for (const GroupedTileType* child = instance->Child(); child; child = child->child.get()) {
        if (gamelogic.GridControl().GridObjectFactory().GetTile(child->type)->ObjectiveAlias() == aliasType)
            return true;
    }
    return false;
}

std::string Grid::ToString() const {
    std::string text;
    // Row 0 is the bottom of the board, so the rows are written from the last one down.
    for (int y = m_height - 1; y >= 0; --y) {
        for (const Cell* cell : Rows(y, y)) {
            if (!IsPlayable(cell)) {
                text += '#';
            } else {
                text += cell->Tile() ? NameOf(cell->Tile()->Group()).substr(0, 1) : "-";
            }
        }
        text += '\n';
    }
    return text;
}

}  // namespace quillby::rules
