#include <algorithm>
#include <cstdint>

#include "shared/config/board/debug_util.h"
#include "shared/config/board/game_random.h"
#include "shared/config/board/grid_object_config.h"
#include "shared/config/board/level_configuration.h"
#include "shared/config/board/lists.h"

namespace quillby {

namespace {

using DebugUtil::AssertTrue;

// Bounds that no real level comes near. They keep the rules' arithmetic and recursion safe on any file, and keep to
// what the rules can play: a level's end settles the boosters of its moves left in a bounded number of cascades, and
// a random draw spans at most GameRandom::RANDOM_MAX cells. A level that cannot be won ends within its moves.
constexpr int MAX_BOARD_SIDE = 24;
constexpr int MAX_STACKED_TILES = 16;
constexpr int MAX_TURNS = 999;
static_assert(MAX_BOARD_SIDE * MAX_BOARD_SIDE <= GameRandom::RANDOM_MAX);

bool HasNoneTile(const CompositeGroupedTileType& stack) {
    return std::ranges::count(stack.tiles, TileType::None, &GroupedTileType::type) > 0;
}

bool HasNoneTile(std::span<const AllowedNewTile> entries) {
    return std::ranges::any_of(entries, [](const AllowedNewTile& entry) { return HasNoneTile(entry.tile); });
}

bool HasNoneObjective(std::span<const Objective> objectives) {
    return std::ranges::count(objectives, ObjectiveType::None, &Objective::type) > 0;
}

bool AllBelow(std::span<const int> indices, int limit) {
    return std::ranges::all_of(indices, [&](int index) { return index >= 0 && index < limit; });
}

void CheckTile(const GroupedTileType& tile, std::span<const TileObjectConfig> definitions) {
    const auto definition = std::ranges::find(definitions, tile.type, &TileObjectConfig::type);
    AssertTrue(definition != definitions.end(), "Invalid tile type: {}", tile.type);
    AssertTrue(tile.hp >= 0, "Tile has negative hit points: {}", tile.type);
    AssertTrue(definition->maxHitPoints <= 0 || tile.hp <= definition->maxHitPoints,
               "Tile exceeds max hit points: {} ({}/{})", tile.type, tile.hp, definition->maxHitPoints);
}

void CheckPalettes(const LevelConfiguration& level, std::span<const TileObjectConfig> definitions) {
    AssertTrue(!level.tileTypes.empty(), "Empty tile types");
    int noneTiles = 0;
    for (const CompositeGroupedTileType& stack : level.tileTypes) {
        AssertTrue(!stack.tiles.empty(), "Empty composite tile");
        if (stack.tiles.front().type == TileType::None) {
            ++noneTiles;
            continue;
        }
        for (const GroupedTileType& tile : stack.tiles) {
            if (tile.type != TileType::None) CheckTile(tile, definitions);
        }
    }
    AssertTrue(noneTiles <= 1, "More than one None-type tile");
    AssertTrue(std::ranges::count(level.layerTypes, LayerType::None) <= 1, "More than one None-type layer");
}

void CheckSpawning(const LevelConfiguration& level) {
    AssertTrue(level.tileGroups.has_value(), "Missing tile groups");
    for (int number = 0; const RandomTileGroup& group : *level.tileGroups) {
        AssertTrue(!HasNoneTile(group.tiles), "Tile group has None-type tile: {}", ++number);
    }
    AssertTrue(level.spawnerGroups.has_value(), "Missing spawner groups");
    for (int number = 0; const TileSpawnerGroup& group : *level.spawnerGroups) {
        AssertTrue(!HasNoneTile(group.tiles), "Spawner group has None-type tile: {}", ++number);
    }
}

void CheckSubGridTypes(const SubGrid& subGrid, int number) {
    AssertTrue(!Contains(subGrid.multiGridTiles, TileType::None), "Sub-grid has None-type tile as goal: {}", number);
    AssertTrue(!Contains(subGrid.multiGridLayers, LayerType::None), "Sub-grid has None-type layer as goal: {}", number);
    for (const ConveyorBelt& belt : subGrid.conveyorBelts) {
        for (const ConveyorBelt::AllowedFeedTile& feed : belt.feedTiles) {
            AssertTrue(!HasNoneTile(feed.tile), "Sub-grid has None-type tile as conveyor feed tile: {}", number);
        }
        for (const ConveyorBelt::AllowedFeedLayer& feed : belt.feedLayers) {
            AssertTrue(feed.layerType != LayerType::None, "Sub-grid has None-type layer as conveyor feed layer: {}",
                       number);
        }
    }
    for (const ExpansionArea& area : subGrid.expansionAreas) {
        AssertTrue(area.area.empty() || !HasNoneObjective(area.objectives),
                   "Sub-grid has None-type objective in an expansion area: {}", number);
    }
}

void CheckSize(const LevelConfiguration& level) {
    AssertTrue(level.width > 0 && level.width <= MAX_BOARD_SIDE && level.height > 0 && level.height <= MAX_BOARD_SIDE,
               "Invalid level size: {}x{} (at most {}x{})", level.width, level.height, MAX_BOARD_SIDE, MAX_BOARD_SIDE);
    AssertTrue(level.turns >= 1 && level.turns <= MAX_TURNS, "Invalid turn count: {} (1 to {})", level.turns,
               MAX_TURNS);
    AssertTrue(level.visibleHeight <= level.height, "Visible height exceeds the level's height");
    AssertTrue(!level.subGrids.empty(), "Missing sub-grids");
}

// The flow may lead off the board, but not far.
bool FitsBoard(const ConveyorBelt::FlowTile& tile, const LevelConfiguration& level) {
    const auto isNear = [](int coordinate) { return coordinate >= -MAX_BOARD_SIDE && coordinate <= MAX_BOARD_SIDE; };
    return tile.x >= 0 && tile.x < level.width && tile.y >= 0 && tile.y < level.height &&
           std::ranges::all_of(std::array{tile.inX, tile.inY, tile.outX, tile.outY}, isNear);
}

// Everything that loading uses as an index.
void CheckSubGridIndices(const LevelConfiguration& level, const SubGrid& subGrid, int number) {
    const int cellCount = level.width * level.height;
    const GridLayout& layout = subGrid.grid;
    AssertTrue(Count(layout.tiles) == cellCount, "Sub-grid tiles do not fit the level size: {}", number);
    AssertTrue(layout.layerStacks.empty() || Count(layout.layerStacks) >= cellCount,
               "Sub-grid layer stacks do not fit the level size: {}", number);
    AssertTrue(AllBelow(layout.tiles, Count(level.tileTypes)), "Sub-grid has a tile index out of range: {}", number);
    AssertTrue(AllBelow(subGrid.cascade, Count(level.tileTypes)), "Sub-grid has a cascade index out of range: {}",
               number);
    for (const LayerStack& stack : layout.layerStacks) {
        AssertTrue(AllBelow(stack, Count(level.layerTypes)), "Sub-grid has a layer index out of range: {}", number);
    }
    for (const ExpansionArea& area : subGrid.expansionAreas) {
        AssertTrue(AllBelow(area.area, cellCount), "Sub-grid has an expansion area outside the board: {}", number);
    }
    for (const ConveyorBelt& belt : subGrid.conveyorBelts) {
        for (const ConveyorBelt::FlowTile& tile : belt.flowTiles) {
            AssertTrue(FitsBoard(tile, level), "Sub-grid has a conveyor belt outside the board: {}", number);
        }
    }
}

void CheckStackDepth(const CompositeGroupedTileType& stack) {
    AssertTrue(!stack.tiles.empty(), "Empty composite tile");
    AssertTrue(Count(stack.tiles) <= MAX_STACKED_TILES, "Composite tile is too deep");
}

void CheckStackDepths(const LevelConfiguration& level) {
    for (const CompositeGroupedTileType& stack : level.tileTypes) CheckStackDepth(stack);
    for (const RandomTileGroup& group : *level.tileGroups) {
        for (const AllowedNewTile& entry : group.tiles) CheckStackDepth(entry.tile);
    }
    for (const TileSpawnerGroup& group : *level.spawnerGroups) {
        for (const AllowedNewTile& entry : group.tiles) CheckStackDepth(entry.tile);
    }
    for (const SubGrid& subGrid : level.subGrids) {
        for (const ConveyorBelt& belt : subGrid.conveyorBelts) {
            for (const ConveyorBelt::AllowedFeedTile& feed : belt.feedTiles) CheckStackDepth(feed.tile);
        }
    }
}

}  // namespace

bool LevelConfiguration::Validate(std::span<const TileObjectConfig> tileDefinitions, std::string& error) const {
    try {
        CheckPalettes(*this, tileDefinitions);
        AssertTrue(!objectives.empty(), "Missing objectives");
        AssertTrue(!HasNoneObjective(objectives), "None-type objective");
        CheckSpawning(*this);
        for (int number = 0; const SubGrid& subGrid : subGrids) CheckSubGridTypes(subGrid, ++number);
        CheckSize(*this);
        for (int number = 0; const SubGrid& subGrid : subGrids) CheckSubGridIndices(*this, subGrid, ++number);
        CheckStackDepths(*this);
    } catch (const RulesError& failure) {
        error = failure.what();
        return false;
    }
    error.clear();
    return true;
}

}  // namespace quillby
