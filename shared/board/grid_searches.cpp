/*
 * Gathers tiles, layers and cells from the grid by what they hold, by adjacency, by connection or
 * along a line. Most searches append to lists owned by the caller and leave earlier entries in
 * place, so results of several calls can be collected in one list. Row limits named yMin and yMax
 * include both ends. Nothing here changes the board.
 */
#include "shared/board/grid.h"

#include <algorithm>
#include <cstdlib>
#include "shared/board/elements/obstacles/breakable_layer_component.h"
#include "shared/board/features/consumer_control.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

// Only the four sides count, not the diagonals. The sequence here is also the sequence in which
// neighbors are listed.
constexpr Point NEIGHBOR_OFFSETS[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// MatchGroup::None turns the group test off, so tiles that need a match of their own group pass
// too.
bool IsBrokenByNeighbor(const TileInstance& tile, MatchGroup matchedGroup, bool allowNonBlockers) {
    if (!tile.IsBreakable() || (!allowNonBlockers && !tile.Tile()->BlocksCascade())) return false;
    return matchedGroup == MatchGroup::None || !tile.Tile()->OnlyDamagedBySameGroupMatches() ||
           tile.Group() == matchedGroup;
}

// Appends the cells of the rows whose tile passes.
template <class Test>
void FindCellsWithTile(std::span<Cell* const> cells, std::vector<Cell*>& result, Test test) {
    for (Cell* cell : cells) {
        if (cell && cell->Tile() && test(*cell->Tile())) result.push_back(cell);
    }
}

// Dropping nulls here lets the line walks carry on past a point where Get yields no cell.
void AppendIfPresent(Cell* cell, std::vector<Cell*>& cells) {
    if (cell) cells.push_back(cell);
}

}  // namespace

std::vector<TileInstance*> Grid::GetBoosters(int minY, int maxY) const {
    std::vector<TileInstance*> boosters;
    GetBoosters(boosters, minY, maxY);
    return boosters;
}

void Grid::GetBoosters(std::vector<TileInstance*>& boosters, int minY, int maxY) const {
    for (const Cell* cell : Rows(minY, maxY)) {
        TileInstance* tile = cell && cell->Exists() ? cell->Tile() : nullptr;
        // A booster that can be triggered by neither swap nor tap is left out.
        if (tile && tile->IsBooster() && (tile->Tile()->CanTriggerBySwap() || tile->Tile()->CanTriggerByTap())) {
            boosters.push_back(tile);
        }
    }
}

void Grid::FindBreakableNeighbors(Gamelogic& gamelogic, const Cell* cell, std::vector<TileInstance*>& neighbors,
                                  MatchGroup matchedGroup, bool allowNonBlockers, int yMin, int yMax,
                                  std::vector<TileInstance*>* hitTiles) const {
    // Read once: the lists that grow below could otherwise be taken to change them.
    const Point at = cell->Position();
    const int width = m_width;
    // Rows are clamped to the board, as the cells are then read by index without Get: limits of -2
    // and 20 on a board 9 high become 0 and 8.
    const int low = std::max(yMin, 0);
    const int high = std::min(yMax, m_height - 1);
    Cell* const* cells = m_items.data();
    for (const Point offset : NEIGHBOR_OFFSETS) {
        const int x = at.x + offset.x;
        const int y = at.y + offset.y;
        if (x < 0 || x >= width || y < low || y > high) continue;
        const Cell* neighbor = cells[x + y * width];
        TileInstance* tile = neighbor ? neighbor->Tile() : nullptr;
        if (!tile) continue;
        // A negative reference marks a tile that is its own owner, which saves resolving it.
        TileInstance* owner = tile->Reference() < 0 ? tile : gamelogic.GridControl().ResolveTile(tile);
        // The tests look at the owner, but the list takes the part that touches the cell, so
        // without hitTiles two parts of one owner can both be listed.
        if (!owner || !IsBrokenByNeighbor(*owner, matchedGroup, allowNonBlockers) || Contains(neighbors, tile))
            continue;
        // A caller that passes the same hitTiles for several cells gets each owner once, through
        // whichever of its parts was met first.
        if (hitTiles) {
            if (Contains(*hitTiles, owner)) continue;
            hitTiles->push_back(owner);
        }
        neighbors.push_back(tile);
    }
}

void Grid::FindBreakableNeighbors(Gamelogic& gamelogic, const Cell* cell, std::vector<TileInstance*>& neighbors,
                                  MatchGroup matchedGroup, bool allowNonBlockers) const {
    FindBreakableNeighbors(gamelogic, cell, neighbors, matchedGroup, allowNonBlockers, 0, m_height - 1, nullptr);
}

void Grid::FindBreakableNeighborLayers(Cell* cell, std::vector<LayerInstance*>& damagedLayers,
                                       DamageType damageType) const {
    for (const Point offset : NEIGHBOR_OFFSETS) {
        const Cell* neighbor = Get(cell->Position() + offset);
        if (!neighbor) continue;
        for (LayerInstance* layer : neighbor->Layers()) {
            // The list is handed over as it grows, so a layer's component can take into account
            // what has been picked so far.
            if (PassBreakableLayerHeuristic(layer, cell, damagedLayers, damageType)) damagedLayers.push_back(layer);
        }
    }
}

// A layer's BreakableLayer component decides alone if there is one; IsBreakable counts only
// without it. The static cast relies on that component type belonging to BreakableLayerComponent.
bool Grid::PassBreakableLayerHeuristic(const LayerInstance* layer, Cell* damageSource,
                                       std::span<LayerInstance* const> damagedLayers, DamageType damageType) {
    if (!damageSource) return false;
    const auto* component =
        static_cast<const BreakableLayerComponent*>(layer->GetComponent(ComponentType::BreakableLayer));
    return component ? component->CanBeDamagedBy(damageSource, damagedLayers, damageType) : layer->IsBreakable();
}

void Grid::FindCellsWithBlocks(bool canBeDamagedOnly, int yMin, int yMax, std::vector<Cell*>& result,
                               std::vector<int>& blockHps) const {
    const std::size_t firstNew = result.size();
    FindCellsWithTile(Rows(yMin, yMax), result, [&](const TileInstance& tile) {
        return (tile.Tile()->BlocksCascade() || tile.IsBreakable()) &&
               (!canBeDamagedOnly || tile.Tile()->CanBeDamaged());
    });
    // Only cells added by this call get hit points. If result held 3 cells and 2 are added,
    // blockHps grows by 2. Tiles that take zero damage are entered as 1, whatever they hold.
    for (const Cell* cell : std::span(result).subspan(firstNew)) {
        blockHps.push_back(cell->Tile()->Tile()->TakesZeroDamage() ? 1 : cell->Tile()->HitPoints());
    }
}

// Unlike yMax elsewhere, yEnd is excluded: 2 and 5 give rows 2, 3 and 4. Cells already in the list
// are not added again.
void Grid::FindCellsInColumn(int yMin, int yEnd, int x, std::vector<Cell*>& result) const {
    for (int y = yMin; y < yEnd; ++y) {
        if (!Contains(result, Get(x, y))) AppendIfPresent(Get(x, y), result);
    }
}

void Grid::FindCellsWithConsumables(Gamelogic& gamelogic, int yMin, int yMax, std::vector<Cell*>& result) const {
    const ConsumerControl& consumers = gamelogic.GridControl().ConsumerControl();
    FindCellsWithTile(Rows(yMin, yMax), result,
                      [&](const TileInstance& tile) { return consumers.HasConsumer(tile.Type()); });
}

void Grid::FindCellsWithCollectableTiles(int yMin, int yMax, std::vector<Cell*>& result) const {
    FindCellsWithTile(Rows(yMin, yMax), result,
                      [](const TileInstance& tile) { return !tile.IsBooster() && tile.Tile()->CanBeDamaged(); });
}

void Grid::FindCellsWithCollectableTiles(std::vector<Cell*>& result) const {
    FindCellsWithCollectableTiles(0, m_height - 1, result);
}

std::vector<Cell*> Grid::GetFloodFillArea(Point start, const CellFilter& filter) const {
    // In reverse order of visiting, since the last one pushed is the first one taken.
    constexpr Point STEPS[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    std::vector<Cell*> area;
    std::vector<bool> isInArea(m_items.size());
    std::vector<Point> pending{start};
    while (!pending.empty()) {
        const Point point = pending.back();
        pending.pop_back();
        // Exists must come first, as ToIndex and Get need a point on the board. A point can be
        // pushed by several neighbors, so it is checked when taken, and the mark keeps the fill
        // from running forever. A start that fails the filter gives an empty area.
        if (!Exists(point) || isInArea[ToIndex(point)] || !filter(Get(point))) continue;
        isInArea[ToIndex(point)] = true;
        area.push_back(Get(point));
        for (const Point step : STEPS) pending.push_back(point + step);
    }
    return area;
}

// Takes one cell per step, moving diagonally where both axes advance. From (0,0) to (3,1) error
// starts at 1 and the cells are (0,0), (1,0), (2,1), (3,1).
void Grid::GetBresenhamLine(int x0, int y0, int x1, int y1, std::vector<Cell*>& cells) const {
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const Point step{x0 < x1 ? 1 : -1, y0 < y1 ? 1 : -1};
    int error = (dy < dx ? dx : -dy) / 2;
    Point point{x0, y0};
    AppendIfPresent(Get(point), cells);
    while (point != Point{x1, y1}) {
        // Both tests must see the error from before the step; the x move would otherwise sway the
        // y test.
        const int errorBefore = error;
        if (errorBefore > -dx) {
            error -= dy;
            point.x += step.x;
        }
        if (errorBefore < dy) {
            error += dx;
            point.y += step.y;
        }
        AppendIfPresent(Get(point), cells);
    }
}

// Lists every cell the line touches, so it moves along one axis at a time. From (0,0) to (2,1)
// error runs 1, -1, 3 and the cells are (0,0), (1,0), (1,1), (2,1).
void Grid::GetCellsOverlappedByLine(int x0, int y0, int x1, int y1, std::vector<Cell*>& cells) const {
    const int dx = std::abs(x1 - x0);
    const int dy = std::abs(y1 - y0);
    const Point step{x0 < x1 ? 1 : -1, y0 < y1 ? 1 : -1};
    int error = dx - dy;
    Point point{x0, y0};
    AppendIfPresent(Get(point), cells);
    for (int stepsLeft = dx + dy; stepsLeft > 0;) {
        const bool stepsX = error >= 0;
        const bool stepsY = error <= 0;
        // An error of zero means the line passes exactly through a corner. Both cells beside the
        // corner are added, then x and y advance together and use up two steps: (0,0) to (1,1)
        // gives all four cells.
        if (stepsX && stepsY) {
            AppendIfPresent(Get(point.x, point.y + step.y), cells);
            AppendIfPresent(Get(point.x + step.x, point.y), cells);
        }
        if (stepsX) {
            point.x += step.x;
            error -= 2 * dy;
            --stepsLeft;
        }
        if (stepsY) {
            point.y += step.y;
            error += 2 * dx;
            --stepsLeft;
        }
        AppendIfPresent(Get(point), cells);
    }
}

}  // namespace quillby::rules
