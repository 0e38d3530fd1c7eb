#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

#include "base/text.h"
#include "shared/config/board/debug_util.h"
#include "shared/config/board/game_random.h"
#include "shared/config/board/grid_object_config.h"
#include "shared/config/board/level_configuration.h"
#include "shared/config/board/level_file.h"
#include "shared/config/board/lists.h"
#include "shared/config/economy/gameplay_rewards.h"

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
// All the spawn weights of a level together, so that any one weighted draw among them stays within a random draw with
// room for the weight that the rules add as the level plays.
constexpr int MAX_SPAWN_WEIGHT = GameRandom::RANDOM_MAX / 2;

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

bool DefinesAll(const CompositeGroupedTileType& stack, std::span<const TileObjectConfig> definitions) {
    return std::ranges::all_of(stack.tiles, [&](const GroupedTileType& tile) {
        return std::ranges::find(definitions, tile.type, &TileObjectConfig::type) != definitions.end();
    });
}

bool DefinesAll(std::span<const AllowedNewTile> entries, std::span<const TileObjectConfig> definitions) {
    return std::ranges::all_of(entries,
                               [&](const AllowedNewTile& entry) { return DefinesAll(entry.tile, definitions); });
}

// What the board deals as the level plays must be tiles that the rules define: it fails as it deals any other.
void CheckDealtTiles(const LevelConfiguration& level, std::span<const TileObjectConfig> definitions) {
    for (int number = 0; const RandomTileGroup& group : *level.tileGroups) {
        AssertTrue(DefinesAll(group.tiles, definitions), "Tile group deals a tile that the rules do not define: {}",
                   ++number);
    }
    for (int number = 0; const TileSpawnerGroup& group : *level.spawnerGroups) {
        AssertTrue(DefinesAll(group.tiles, definitions), "Spawner group deals a tile that the rules do not define: {}",
                   ++number);
    }
    for (int number = 0; const SubGrid& subGrid : level.subGrids) {
        ++number;
        for (const ConveyorBelt& belt : subGrid.conveyorBelts) {
            AssertTrue(std::ranges::all_of(belt.feedTiles,
                                           [&](const ConveyorBelt::AllowedFeedTile& feed) {
                                               return DefinesAll(feed.tile, definitions);
                                           }),
                       "Sub-grid has a conveyor belt that feeds a tile that the rules do not define: {}", number);
        }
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
    // The level starts on its first board, and finds its layout again as board 1.
    AssertTrue(level.subGrids.front().number == 1, "First sub-grid is not board 1: {}", level.subGrids.front().number);
}

// The flow may lead off the board, but not far.
bool FitsBoard(const ConveyorBelt::FlowTile& tile, const LevelConfiguration& level) {
    const auto isNear = [](int coordinate) { return coordinate >= -MAX_BOARD_SIDE && coordinate <= MAX_BOARD_SIDE; };
    return tile.x >= 0 && tile.x < level.width && tile.y >= 0 && tile.y < level.height &&
           std::ranges::all_of(std::array{tile.inX, tile.inY, tile.outX, tile.outY}, isNear);
}

// A forced move is the only move that the player may make: a swap of two neighbours, a tap on one cell, or a power-up
// aimed at a cell of the board. Its rows count the whole board, also on one that slides.
void CheckForcedMoves(const LevelConfiguration& level, const SubGrid& subGrid, int number) {
    const auto isOnBoard = [&](int x, int y) { return x >= 0 && x < level.width && y >= 0 && y < level.height; };
    for (const ForcedMoveGroup& group : subGrid.forcedMoves) {
        for (const ForcedMove& move : group.moves) {
            const bool isSwipe = move.powerUp == PowerUpType::None || move.powerUp == PowerUpType::Glove;
            AssertTrue(isOnBoard(move.toX, move.toY) && (!isSwipe || isOnBoard(move.fromX, move.fromY)),
                       "Sub-grid has a forced move outside the board: {}", number);
            const Point from{move.fromX, move.fromY};
            const Point to{move.toX, move.toY};
            AssertTrue(!isSwipe || from == to || Point::AreAdjacent(from, to),
                       "Sub-grid has a forced move between cells that are not neighbours: {}", number);
        }
    }
}

// Whether the board could lay out the belt's flow, as it does when the level starts.
bool HasAFlow(ConveyorBelt belt) {
    try {
        belt.BuildFlow();
        return true;
    } catch (const RulesError&) {
        return false;
    }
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
        AssertTrue(HasAFlow(belt), "Sub-grid has a conveyor belt that leaves a cell where it enters: {}", number);
    }
    CheckForcedMoves(level, subGrid, number);
}

// A path is a chain of cells on the board; one that comes back to a cell would have its end piece hit itself.
void CheckPaths(const LevelConfiguration& level) {
    for (const CompositeGroupedTileType& stack : level.tileTypes) {
        for (const GroupedTileType& tile : stack.tiles) {
            for (auto point = tile.path.begin(); point != tile.path.end(); ++point) {
                AssertTrue(point->x >= 0 && point->x < level.width && point->y >= 0 && point->y < level.height,
                           "Tile path leaves the board: {} at {}", tile.type, point->ToString());
                AssertTrue(std::find(tile.path.begin(), point, *point) == point,
                           "Tile path visits a cell twice: {} at {}", tile.type, point->ToString());
            }
        }
    }
}

// Whether the board has no cell at a point, y counted from the bottom row: a cell whose tile is None is a hole.
bool IsHole(const LevelConfiguration& level, const GridLayout& layout, Point point) {
    const int index = point.x + (level.height - 1 - point.y) * level.width;
    return level.tileTypes[layout.tiles[index]].tiles.front().type == TileType::None;
}

// The end piece of a path moves along it, from cell to cell of the board that its tile stands on.
void CheckPathsOverHoles(const LevelConfiguration& level, const SubGrid& subGrid, int number) {
    for (const int index : subGrid.grid.tiles) {
        for (const GroupedTileType& tile : level.tileTypes[index].tiles) {
            AssertTrue(std::ranges::none_of(tile.path, [&](Point point) { return IsHole(level, subGrid.grid, point); }),
                       "Sub-grid has a tile path over a hole: {}", number);
        }
    }
}

// A detonator phone's end piece clears its way to the phone cell by cell, and a hit on a piece of the phone's kind
// charges the phone back: with such a piece on the path ahead of the end piece, the phone would spend and regain its
// charge without end.
void CheckPhonePaths(const LevelConfiguration& level, const SubGrid& subGrid, int number,
                     std::span<const TileObjectConfig> definitions) {
    const auto isPhonePiece = [&](const GroupedTileType& tile) {
        const auto definition = std::ranges::find(definitions, tile.type, &TileObjectConfig::type);
        return definition != definitions.end() &&
               definition->HasComponent(ComponentType::DetonatorPhoneShrinkingTilePath);
    };
    const auto holdsPhonePiece = [&](Point point) {
        const GroupedTileType& tile =
            level.tileTypes[subGrid.grid.tiles[point.x + (level.height - 1 - point.y) * level.width]].tiles.front();
        return tile.path.empty() && isPhonePiece(tile);
    };
    for (const int index : subGrid.grid.tiles) {
        for (const GroupedTileType& tile : level.tileTypes[index].tiles) {
            if (tile.path.empty() || !isPhonePiece(tile)) continue;
            AssertTrue(std::none_of(tile.path.begin(), tile.path.end() - 1, holdsPhonePiece),
                       "Sub-grid has a detonator phone piece on a phone's path ahead of its end piece: {}", number);
        }
    }
}

// A whole-number setting that a cell may override, and the values that the rules can play with it. The rules read a
// value that is not a number as -1.
struct SettingBound {
    ComponentType component;
    std::string_view name;
    int min;
    int max;  // Or ALL_CELLS: as many as the board has cells.
};

constexpr int ALL_CELLS = -1;

// A phone launches a plane at a cell for each of its planes, and holds them all at once; a butterfly flies at as many
// cells as its counts.
constexpr SettingBound SETTING_BOUNDS[] = {
    {ComponentType::DetonatorPhoneShrinkingTilePath, "planes", 1, ALL_CELLS},
    {ComponentType::BoosterButterfly, "count", 0, ALL_CELLS},
    {ComponentType::BoosterButterfly, "comboCount", 0, ALL_CELLS},
    {ComponentType::BoosterButterfly, "doubleComboCount", 0, ALL_CELLS},
};

void CheckSetting(std::string_view element, const OverrideField& field, Point cell, int min, int max, int number) {
    const std::optional<int> value = ParseNumber<int>(field.value);
    AssertTrue(value && *value >= min && *value <= max,
               "Sub-grid overrides {} {} at {} with \"{}\" (a whole number from {} to {}): {}", element, field.name,
               cell.ToString(), field.value, min, max, number);
}

// A setting that names a value of its kind, which the rules fail on when it names none.
struct NamedSetting {
    ComponentType component;
    std::string_view name;
    bool (*isKnown)(std::string_view);
};

template <class Enum>
bool Names(std::string_view text) {
    return ParseEnum<Enum>(text).has_value();
}

constexpr NamedSetting NAMED_SETTINGS[] = {
    {ComponentType::ObjectiveIncrement, "objective", Names<ObjectiveType>},
    {ComponentType::DestroyOnObjective, "objective", Names<ObjectiveType>},
    {ComponentType::Treasure, "treasureSource", Names<GameplayRewardSource>},
    {ComponentType::Path, "pathTileType", Names<TileType>},
    {ComponentType::Path, "endTileType", Names<TileType>},
    {ComponentType::Path, "pathLayerType", Names<LayerType>},
    {ComponentType::BoosterLineCleaner, "block", Names<EffectDirection>},
    {ComponentType::ClearLineOnCollect, "effectDirection", Names<EffectDirection>},
};

// A consumer's share of the board that each of its bites takes, as the rules read it, which fails on anything else.
void CheckPercentages(const OverrideField& field, Point cell, int number) {
    AssertTrue(std::ranges::all_of(Split(field.value, ','),
                                   [](const std::string& piece) {
                                       const std::optional<int> value = ParseNumber<int>(piece);
                                       return value && *value >= 0 && *value <= 100;
                                   }),
               "Sub-grid overrides {} {} at {} with \"{}\" (whole numbers from 0 to 100, separated by commas): {}",
               field.componentType, field.name, cell.ToString(), field.value, number);
}

// The settings that the level gives a cell in place of its definitions', each a number that the rules can play. An
// empty value keeps the definition's.
void CheckComponentOverrides(const LevelConfiguration& level, const SubGrid& subGrid, int number) {
    for (const Override& entry : subGrid.grid.componentOverrides) {
        for (const OverrideField& field : entry.fields) {
            const auto bound = std::ranges::find_if(SETTING_BOUNDS, [&](const SettingBound& candidate) {
                return candidate.component == field.componentType && candidate.name == field.name;
            });
            if (field.componentType == ComponentType::Consumer && field.name == "damageRandomPercentage" &&
                !field.value.empty()) {
                CheckPercentages(field, {entry.x, entry.y}, number);
            }
            const auto named = std::ranges::find_if(NAMED_SETTINGS, [&](const NamedSetting& candidate) {
                return candidate.component == field.componentType && candidate.name == field.name;
            });
            AssertTrue(named == std::end(NAMED_SETTINGS) || field.value.empty() || named->isKnown(field.value),
                       "Sub-grid overrides {} {} at {} with \"{}\", which the rules do not know: {}",
                       field.componentType, field.name, Point{entry.x, entry.y}.ToString(), field.value, number);
            if (bound == std::end(SETTING_BOUNDS) || field.value.empty()) continue;
            const int max = bound->max == ALL_CELLS ? level.width * level.height : bound->max;
            CheckSetting(NameOf(field.componentType), field, {entry.x, entry.y}, bound->min, max, number);
        }
    }
}

// The hit points and objective value that the level gives the tile laid out on a cell; it fails as it lays out one
// that is not a number. A tile has no more hit points than its definition allows, as in the palette.
void CheckTileOverrides(const LevelConfiguration& level, const SubGrid& subGrid, int number,
                        std::span<const TileObjectConfig> definitions) {
    for (const Override& entry : subGrid.grid.tileOverrides) {
        const bool isOnBoard = entry.x >= 0 && entry.x < level.width && entry.y >= 0 && entry.y < level.height;
        const TileType type =
            isOnBoard ? level.tileTypes[subGrid.grid.tiles[entry.x + (level.height - 1 - entry.y) * level.width]]
                            .tiles.front()
                            .type
                      : TileType::None;
        const auto definition = std::ranges::find(definitions, type, &TileObjectConfig::type);
        const int maxHitPoints =
            definition != definitions.end() && definition->maxHitPoints > 0 ? definition->maxHitPoints : INT_MAX;
        for (const OverrideField& field : entry.fields) {
            if (field.name == "hitPoints")
                CheckSetting(NameOf(type), field, {entry.x, entry.y}, 0, maxHitPoints, number);
            if (field.name == "objectiveValue")
                CheckSetting(NameOf(type), field, {entry.x, entry.y}, 0, INT_MAX, number);
        }
    }
}

// A forced swap or tap needs a piece in each of its cells; the player could not make it, nor the hint show it. Left
// alone on a board that slides, whose rows move under the forced moves.
bool ForcesAMoveOnAHole(const LevelConfiguration& level, const SubGrid& subGrid) {
    if (level.visibleHeight > 0) return false;
    return std::ranges::any_of(subGrid.forcedMoves, [&](const ForcedMoveGroup& group) {
        return std::ranges::any_of(group.moves, [&](const ForcedMove& move) {
            return (move.powerUp == PowerUpType::None || move.powerUp == PowerUpType::Glove) &&
                   (IsHole(level, subGrid.grid, {move.fromX, move.fromY}) ||
                    IsHole(level, subGrid.grid, {move.toX, move.toY}));
        });
    });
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

// A tile that the board deals from the tile groups as the level starts.
bool IsDealtAtRandom(TileType type) {
    switch (type) {
        case TileType::MatchableRandom:
        case TileType::MatchableRandomNonMatching:
        case TileType::MatchableRandomGroup1:
        case TileType::MatchableRandomGroup2:
        case TileType::MatchableRandomGroup3:
        case TileType::MatchableRandomGroup4: return true;
        default: return false;
    }
}

bool IsDealtAtRandom(const CompositeGroupedTileType& stack) {
    return std::ranges::any_of(stack.tiles, [](const GroupedTileType& tile) { return IsDealtAtRandom(tile.type); });
}

// A cell that can hold a piece to move: one that is filled when the level starts, or holds something that matches or
// goes off when it is touched.
bool HoldsAPiece(const CompositeGroupedTileType& stack, std::span<const TileObjectConfig> definitions) {
    return std::ranges::any_of(stack.tiles, [&](const GroupedTileType& tile) {
        if (tile.type == TileType::Empty || IsDealtAtRandom(tile.type)) return true;
        const auto definition = std::ranges::find(definitions, tile.type, &TileObjectConfig::type);
        return definition != definitions.end() &&
               (definition->canBeMatched || definition->canTriggerByTap || definition->canTriggerBySwap);
    });
}

// Three such cells in a row or a column, the least that a match needs: without them the board can never be shuffled
// into a move.
bool HasRoomForAMatch(const LevelConfiguration& level, const GridLayout& layout,
                      std::span<const TileObjectConfig> definitions) {
    const auto holds = [&](int x, int y) {
        return x < level.width && y < level.height &&
               HoldsAPiece(level.tileTypes[layout.tiles[x + y * level.width]], definitions);
    };
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            if (!holds(x, y)) continue;
            if (holds(x + 1, y) && holds(x + 2, y)) return true;
            if (holds(x, y + 1) && holds(x, y + 2)) return true;
        }
    }
    return false;
}

// The weights that the level's draws take, each at least 0 and all of them together at most MAX_SPAWN_WEIGHT.
void CheckSpawnWeights(const LevelConfiguration& level) {
    std::int64_t total = 0;
    int entries = 0;
    const auto add = [&](int weight) {
        AssertTrue(weight >= 0, "Negative spawn weight: {}", weight);
        total += weight;
    };
    for (const RandomTileGroup& group : *level.tileGroups) {
        for (const AllowedNewTile& entry : group.tiles) add(entry.probability);
        entries += Count(group.tiles);
    }
    for (const TileSpawnerGroup& group : *level.spawnerGroups) {
        for (const AllowedRandomTileGroup& allowed : group.tileGroups) add(allowed.weight);
        for (const AllowedNewTile& entry : group.tiles) add(entry.probability);
        entries += Count(group.tiles);
    }
    for (const SubGrid& subGrid : level.subGrids) {
        for (const ConveyorBelt& belt : subGrid.conveyorBelts) {
            for (const ConveyorBelt::AllowedFeedTile& feed : belt.feedTiles) add(feed.probability);
            for (const ConveyorBelt::AllowedFeedLayer& feed : belt.feedLayers) add(feed.probability);
        }
    }
    // A boost is added to each entry that deals what an objective counts.
    if (level.objectiveBoost) total += std::int64_t{std::max(level.objectiveBoost->amount, 0)} * entries;
    AssertTrue(total <= MAX_SPAWN_WEIGHT, "Spawn weights add up to more than a draw can take: {} (at most {})", total,
               MAX_SPAWN_WEIGHT);
}

// What passes the checks above and still could not be played: the rules would fail in the middle of a game.
void CheckPlayable(const LevelConfiguration& level, std::span<const TileObjectConfig> definitions) {
    for (const Objective& objective : level.objectives) {
        AssertTrue(objective.target >= 0, "Objective has a negative target: {}", objective.type);
    }
    // A counted objective takes its target from the board.
    AssertTrue(level.objectives.empty() || std::ranges::any_of(level.objectives,
                                                               [](const Objective& objective) {
                                                                   return objective.autoCount || objective.target > 0;
                                                               }),
               "Every objective is met before the first move");
    for (int number = 0; const RandomTileGroup& group : *level.tileGroups) {
        ++number;
        AssertTrue(std::ranges::any_of(group.tiles, [](const AllowedNewTile& entry) { return entry.probability > 0; }),
                   "Tile group has no tile with a chance to be drawn: {}", number);
    }
    for (int number = 0; const TileSpawnerGroup& group : *level.spawnerGroups) {
        ++number;
        AssertTrue(std::ranges::all_of(group.tileGroups,
                                       [&](const AllowedRandomTileGroup& allowed) {
                                           return allowed.group >= 0 && allowed.group < Count(*level.tileGroups);
                                       }),
                   "Spawner group draws from a tile group that is not there: {}", number);
    }
    for (int number = 0; const SubGrid& subGrid : level.subGrids) {
        ++number;
        const auto isDealtAtRandom = [&](int index) { return IsDealtAtRandom(level.tileTypes[index]); };
        AssertTrue(!level.tileGroups->empty() || (std::ranges::none_of(subGrid.grid.tiles, isDealtAtRandom) &&
                                                  std::ranges::none_of(subGrid.cascade, isDealtAtRandom)),
                   "Sub-grid has random tiles but the level has no tile groups to deal them from: {}", number);
        for (const ExpansionArea& area : subGrid.expansionAreas) {
            for (const Objective& objective : area.objectives) {
                AssertTrue(objective.target >= 0, "Sub-grid has a negative objective target in an expansion area: {}",
                           number);
            }
        }
        AssertTrue(std::ranges::all_of(subGrid.grid.spawners,
                                       [&](int group) { return group >= -1 && group < Count(*level.spawnerGroups); }),
                   "Sub-grid has a spawner group index out of range: {}", number);
        AssertTrue(HasRoomForAMatch(level, subGrid.grid, definitions),
                   "Sub-grid has no three cells in a line for pieces to match in: {}", number);
        AssertTrue(!ForcesAMoveOnAHole(level, subGrid), "Sub-grid has a forced move on a hole: {}", number);
    }
}

// The whole check, but for a level still being made, which may have no goals yet.
bool CheckLevel(const LevelConfiguration& level, std::span<const TileObjectConfig> tileDefinitions, bool needsGoals,
                std::string& error) {
    try {
        CheckPalettes(level, tileDefinitions);
        AssertTrue(!needsGoals || !level.objectives.empty(), "Missing objectives");
        AssertTrue(!HasNoneObjective(level.objectives), "None-type objective");
        CheckSpawning(level);
        for (int number = 0; const SubGrid& subGrid : level.subGrids) CheckSubGridTypes(subGrid, ++number);
        CheckDealtTiles(level, tileDefinitions);
        CheckSize(level);
        for (int number = 0; const SubGrid& subGrid : level.subGrids) CheckSubGridIndices(level, subGrid, ++number);
        CheckStackDepths(level);
        CheckPaths(level);
        for (int number = 0; const SubGrid& subGrid : level.subGrids) {
            CheckPathsOverHoles(level, subGrid, ++number);
            CheckPhonePaths(level, subGrid, number, tileDefinitions);
            CheckComponentOverrides(level, subGrid, number);
            CheckTileOverrides(level, subGrid, number, tileDefinitions);
        }
        CheckSpawnWeights(level);
        CheckPlayable(level, tileDefinitions);
    } catch (const RulesError& failure) {
        error = failure.what();
        return false;
    }
    error.clear();
    return true;
}

}  // namespace

bool LevelConfiguration::Validate(std::span<const TileObjectConfig> tileDefinitions, std::string& error) const {
    return CheckLevel(*this, tileDefinitions, true, error);
}

bool LevelConfiguration::ValidateForEditing(std::span<const TileObjectConfig> tileDefinitions,
                                            std::string& error) const {
    return CheckLevel(*this, tileDefinitions, false, error);
}

LevelConfiguration ReadLevelFile(std::string_view text, std::string_view source,
                                 std::span<const TileObjectConfig> tileDefinitions, LevelUse use) {
    LevelConfiguration level = FromJson<LevelConfiguration>(text, source);
    std::string error;
    if (use == LevelUse::Play ? !level.Validate(tileDefinitions, error)
                              : !level.ValidateForEditing(tileDefinitions, error)) {
        throw std::runtime_error(fmt::format("{}: {}", source, error));
    }
    return level;
}

}  // namespace quillby
