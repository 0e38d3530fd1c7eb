// The editor's tools that work on whole boards: resizing, a one-board test level, and capturing a live board.

#include <algorithm>
#include <iterator>
#include <tuple>

#include "base/log.h"
#include "shared/board/boosters/clear_line_on_collect_component.h"
#include "shared/board/cell.h"
#include "shared/board/elements/obstacles/consumer_component.h"
#include "shared/board/elements/obstacles/item_groups_component.h"
#include "shared/board/elements/paths/path_component.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "tools/editor/component_overrides.h"
#include "tools/editor/level_editor_level_data.h"

namespace quillby::editor {
namespace {

// Where a cell of the old board lies on the new one. Rows are added or removed at the bottom and columns at the
// right, so a cell keeps its column and its row counted from the top.
class CellMove {
public:
    CellMove(int oldWidth, int oldHeight, int width, int height)
        : m_oldWidth(oldWidth), m_oldHeight(oldHeight), m_width(width), m_height(height) {}

    std::optional<Point> Move(Point cell) const {
        if (cell.x < 0 || cell.x >= m_oldWidth || cell.y < 0 || cell.y >= m_oldHeight) return std::nullopt;
        const Point moved{cell.x, cell.y + m_height - m_oldHeight};
        if (moved.x >= m_width || moved.y < 0) return std::nullopt;
        return moved;
    }

    // Of a grid index; none when the cell falls off.
    std::optional<int> Move(int index) const {
        const std::optional<Point> moved = Move(Point{index % m_oldWidth, index / m_oldWidth});
        return moved ? std::optional(moved->x + moved->y * m_width) : std::nullopt;
    }

    // A warp may lead just outside the board, so it moves with the board without a bound.
    Point Shift(Point point) const { return {point.x, point.y + m_height - m_oldHeight}; }

    std::optional<ConveyorBelt::Warp> Shifted(std::optional<ConveyorBelt::Warp> warp) const {
        if (warp) warp->point = Shift(warp->point);
        return warp;
    }

    // A flow tile's own in or out cell; -1 means the neighbouring flow tile's, and stays.
    void ShiftRow(int x, int& y) const {
        if (y >= 0) y = Shift({x, y}).y;
    }

    void Move(std::vector<Override>& overrides) const {
        std::erase_if(overrides, [&](Override& entry) {
            const std::optional<Point> moved = Move(Point{entry.x, entry.y});
            if (moved) std::tie(entry.x, entry.y) = std::pair(moved->x, moved->y);
            return !moved;
        });
    }

    // What is left of a belt once its cells have moved: each run of cells that stay together goes on as a belt of
    // its own, and keeps a warp only where it keeps that end of the belt. A single cell carries nothing, and goes.
    std::vector<ConveyorBelt> Pieces(const ConveyorBelt& belt) const {
        std::vector<ConveyorBelt> pieces;
        bool isRunning = false;
        for (std::size_t i = 0; i < belt.flowTiles.size(); ++i) {
            const ConveyorBelt::FlowTile& tile = belt.flowTiles[i];
            const std::optional<Point> moved = Move(Point{tile.x, tile.y});
            if (!moved) {
                isRunning = false;
                continue;
            }
            if (!isRunning) {
                ConveyorBelt& piece = pieces.emplace_back(
                    ConveyorBelt{.id = belt.id, .feedTiles = belt.feedTiles, .feedLayers = belt.feedLayers});
                if (i == 0) piece.warpIn = Shifted(belt.warpIn);
                isRunning = true;
            }
            ConveyorBelt::FlowTile& kept = pieces.back().flowTiles.emplace_back(tile);
            kept.x = moved->x;
            kept.y = moved->y;
            ShiftRow(kept.inX, kept.inY);
            ShiftRow(kept.outX, kept.outY);
        }
        if (isRunning) pieces.back().warpOut = Shifted(belt.warpOut);
        const bool isWhole = pieces.size() == 1 && pieces.front().flowTiles.size() == belt.flowTiles.size();
        if (!isWhole) {
            // A cut belt's ends no longer lead round to each other or into a cell that has gone: each end takes its
            // feed from its own side and lets go off its far one, unless a warp leads there.
            for (ConveyorBelt& piece : pieces) {
                piece.flowTiles.front().inX = piece.flowTiles.front().inY = -1;
                piece.flowTiles.back().outX = piece.flowTiles.back().outY = -1;
            }
            std::erase_if(pieces, [](const ConveyorBelt& piece) { return piece.flowTiles.size() < 2; });
        }
        return pieces;
    }

    // A prescribed move that loses a cell cannot be played, and goes.
    bool Move(ForcedMove& move) const {
        const std::optional<Point> from = Move(Point{move.fromX, move.fromY});
        const std::optional<Point> to = Move(Point{move.toX, move.toY});
        if (!from || !to) return false;
        std::tie(move.fromX, move.fromY, move.toX, move.toY) = std::tuple(from->x, from->y, to->x, to->y);
        for (Point& cell : move.higlightedCells) {
            const std::optional<Point> moved = Move(cell);
            if (!moved) return false;
            cell = *moved;
        }
        return true;
    }

    // Drops the cells that fall off, keeping any lists that run in parallel with them in step.
    void Move(PreGameBoosterPlacement& placement) const {
        PreGameBoosterPlacement kept{.id = placement.id};
        for (size_t i = 0; i < placement.points.size(); ++i) {
            const std::optional<int> moved = Move(placement.points[i]);
            if (!moved) continue;
            kept.points.push_back(*moved);
            if (i < placement.primaryTileTypes.size()) kept.primaryTileTypes.push_back(placement.primaryTileTypes[i]);
            if (i < placement.secondaryTileTypes.size())
                kept.secondaryTileTypes.push_back(placement.secondaryTileTypes[i]);
            if (i < placement.orders.size()) kept.orders.push_back(placement.orders[i]);
        }
        placement = std::move(kept);
    }

private:
    int m_oldWidth;
    int m_oldHeight;
    int m_width;
    int m_height;
};

}  // namespace

void LevelEditorLevelData::ResizeGrid(int oldWidth, int oldHeight, int width, int height) {
    if (!levelConfig) return;
    const CellMove move(oldWidth, oldHeight, width, height);
    for (quillby::SubGrid& subGrid : levelConfig->subGrids) {
        subGrid.grid = ResizeGridLayout(subGrid.grid, oldWidth, oldHeight, width, height);
        for (ExpansionArea& area : subGrid.expansionAreas) {
            std::vector<int> cells;
            for (const int index : area.area) {
                if (const std::optional<int> moved = move.Move(index)) cells.push_back(*moved);
            }
            area.area = std::move(cells);
        }
        std::erase_if(subGrid.expansionAreas, [](const ExpansionArea& area) { return area.area.empty(); });
        std::vector<ConveyorBelt> belts;
        for (const ConveyorBelt& belt : subGrid.conveyorBelts)
            std::ranges::move(move.Pieces(belt), std::back_inserter(belts));
        subGrid.conveyorBelts = std::move(belts);
        for (ForcedMoveGroup& group : subGrid.forcedMoves) {
            std::erase_if(group.moves, [&](ForcedMove& forced) { return !move.Move(forced); });
        }
    }
    for (PreGameBoosterPlacement& placement : levelConfig->preGameBoosterPlacement) move.Move(placement);
    levelConfig->width = width;
    levelConfig->height = height;
}

quillby::GridLayout LevelEditorLevelData::ResizeGridLayout(const quillby::GridLayout& layout, int oldWidth,
                                                           int oldHeight, int width, int height) {
    quillby::GridLayout resized;
    resized.tiles.assign(width * height, 0);
    resized.layerStacks.assign(width * height, {});
    resized.spawners.assign(width, 0);
    // Layouts count rows from the top, so row r stays row r.
    for (int row = 0; row < std::min(height, oldHeight); ++row) {
        for (int column = 0; column < std::min(width, oldWidth); ++column) {
            const size_t from = column + row * oldWidth;
            const size_t to = column + row * width;
            if (from < layout.tiles.size()) resized.tiles[to] = layout.tiles[from];
            if (from < layout.layerStacks.size()) resized.layerStacks[to] = layout.layerStacks[from];
        }
    }
    std::copy_n(layout.spawners.begin(), std::min<size_t>({layout.spawners.size(), size_t(width)}),
                resized.spawners.begin());
    const CellMove move(oldWidth, oldHeight, width, height);
    resized.tileOverrides = layout.tileOverrides;
    resized.componentOverrides = layout.componentOverrides;
    move.Move(resized.tileOverrides);
    move.Move(resized.componentOverrides);
    return resized;
}

LevelConfiguration LevelEditorLevelData::CreateSpinLevel(int gridId) const {
    if (!levelConfig || gridId < 1 || gridId > std::ssize(levelConfig->subGrids)) {
        throw std::out_of_range(fmt::format("The level has no board {}", gridId));
    }
    const LevelConfiguration& level = *levelConfig;
    const quillby::SubGrid& chosen = level.subGrids[gridId - 1];
    LevelConfiguration spin;
    spin.tileTypes = level.tileTypes;
    spin.layerTypes = level.layerTypes;
    spin.width = level.width;
    spin.height = level.height;
    spin.turns = 2;
    spin.tileGroups = level.tileGroups;
    spin.spawnerGroups = level.spawnerGroups;
    spin.objectives = {Objective{.type = ObjectiveType::Score, .target = 1'000'000}};
    spin.subGrids = {quillby::SubGrid{
        .number = 1, .grid = chosen.grid, .cascade = chosen.cascade, .forcedMoves = chosen.forcedMoves}};
    return spin;
}

LevelEditorLevelData::GridLayout LevelEditorLevelData::GetLayout(const rules::Grid& board, const GridLayout* baseLayout,
                                                                 std::span<const Point> spawnerCells) const {
    GridLayout layout;
    std::vector<CompositeGroupedTileType>& tiles = layout.tiles.emplace();
    std::vector<std::vector<LayerType>>& layers = layout.layers.emplace();
    for (int y = 0; y < board.Height(); ++y) {
        for (int x = 0; x < board.Width(); ++x) {
            const rules::Cell* cell = board.Get(x, y);
            CompositeGroupedTileType& composite = tiles.emplace_back(TileType::None);
            std::vector<LayerType>& cellLayers = layers.emplace_back();
            if (!cell || !cell->Exists()) continue;
            if (const rules::TileInstance* tile = cell->Tile()) {
                // A cell covered by a large object that another cell owns.
                if (tile->Reference() >= 0) {
                    composite = CompositeGroupedTileType(TileType::Reference);
                } else {
                    GroupedTileType captured(tile->Type(), tile->Group(), tile->HitPoints());
                    if (const GroupedTileType* child = tile->Child())
                        captured.child = std::make_shared<const GroupedTileType>(*child);
                    if (tile->TileGroup() >= 0) captured.tileGroup = tile->TileGroup();
                    if (const auto* consumer = tile->GetComponent<rules::ConsumerComponent>())
                        captured.consumes = consumer->Targets();
                    if (const auto* itemGroups = tile->GetComponent<rules::ItemGroupsComponent>())
                        captured.itemGroups = itemGroups->groups;
                    if (const auto* path = tile->GetComponent<rules::PathComponent>()) captured.path = path->points;
                    if (const auto* clearLine = tile->GetComponent<rules::ClearLineOnCollectComponent>()) {
                        rules::BoosterInstanceMetaData described;
                        clearLine->Describe(described);
                        captured.effectDirection = described.effectDirection;
                    }
                    composite = CompositeGroupedTileType(captured);
                }
            }
            for (const rules::LayerInstance* layer : cell->Layers()) {
                cellLayers.push_back(layer->Reference() >= 0 ? LayerType::Reference : MapLayerHitPointsToType(*layer));
            }
        }
    }
    if (baseLayout) {
        if (baseLayout->tileOverrides)
            layout.tileOverrides = ComponentOverrides::CopyOverrides(*baseLayout->tileOverrides);
        if (baseLayout->componentOverrides)
            layout.componentOverrides = ComponentOverrides::CopyOverrides(*baseLayout->componentOverrides);
    }
    std::vector<int>& spawners = layout.spawners.emplace();
    for (const Point cell : spawnerCells) {
        const rules::Cell* spawner = board.Get(cell);
        const rules::TileInstance* tile = spawner ? spawner->Tile() : nullptr;
        spawners.push_back(tile ? tile->TileGroup() : -1);
    }
    return layout;
}

LayerType LevelEditorLevelData::MapLayerHitPointsToType(const rules::LayerInstance& layer) const {
    const LayerType type = layer.Type();
    const auto definition = std::ranges::find(m_rules.configuration->layers, type, &LayerObjectConfig::type);
    if (definition == m_rules.configuration->layers.end() || layer.HitPoints() == definition->hitPoints) return type;
    if (m_rules.hitPointVariant) {
        if (const std::optional<LayerType> variant = m_rules.hitPointVariant(type, layer.HitPoints())) return *variant;
    }
    Log::Error("Could not find {}hp variant for: {}", layer.HitPoints(), type);
    return type;
}

}  // namespace quillby::editor
