/*
 * Converts a level between the table-indexed form of its file and the expanded records an editor
 * changes, and passes it to a test play through temp files. Loading replaces table indices with
 * copies of tile stacks and layers; applying goes the other way, building fresh tables shared by
 * the sub-grids as it walks them. Edits live in the records until ApplyToLevelConfig copies them
 * into levelConfig, so validate the records before that call and run CleanLevelConfig after it.
 * Wake reads the temp files back and uses one static level, shared by all instances, to tell that
 * a play has just ended.
 */
#include "tools/editor/level_editor_level_data.h"

#include <algorithm>

#include "base/log.h"
#include "shared/config/board/level_file.h"

namespace quillby::editor {
namespace {

using WarpDirection = LevelEditorConveyor::WarpDirection;

// SaveTempFile writes these names and Wake and LoadTempFile read them, all below the temp folder,
// so both sides must keep using the same constants.
constexpr std::string_view LEVEL_FILE = "level.tmp.json";
constexpr std::string_view BOOSTERS_FILE = "level.boosters.tmp.json";
constexpr std::string_view WIN_STREAK_FILE = "level.winstreak.tmp.json";
constexpr std::string_view META_COLLECTIBLES_FILE = "level.metacollectibles.tmp.json";
// Holds the level's own name, because the name inside LEVEL_FILE is replaced by the path of the
// level's file.
constexpr std::string_view NAME_FILE = "level.name.tmp.json";

// Gives an entry its index in a table, adding it only when no equal one is there. With a table of
// two entries, a match on the second returns 1 and a new entry is appended and returns 2. Indices
// handed out earlier stay valid, since entries are only added at the end.
template <class T>
int FindOrAppend(std::vector<T>& table, const T& entry) {
    const auto found = std::ranges::find(table, entry);
    if (found != table.end()) return static_cast<int>(found - table.begin());
    table.push_back(entry);
    return static_cast<int>(table.size()) - 1;
}

// Turns an empty list into an absent one, so the editor does not gain an empty list where the
// level had nothing.
template <class T>
std::optional<std::vector<T>> CopyUnlessEmpty(const std::vector<T>& list) {
    return list.empty() ? std::nullopt : std::optional(list);
}

// These types are left out of the colour clean-up in CleanLayout, so the rules need not define
// them and their group stays as it is.
bool IsUncoloured(TileType type) {
    return type == TileType::None || type == TileType::MatchableRandom || type == TileType::MatchableRandomNonMatching;
}

// Null when the rules lack the type. The pointer refers into `rules.layers`, so it lasts only as
// long as that list is left unchanged.
const LayerObjectConfig* FindLayer(const StaticConfiguration& rules, LayerType type) {
    const auto found = std::ranges::find(rules.layers, type, &LayerObjectConfig::type);
    return found != rules.layers.end() ? &*found : nullptr;
}

// Stable: an entry passes an earlier one only when it sorts strictly lower.
template <class T, class Key>
void InsertionSort(std::vector<T>& items, Key key) {
    // The items before i are already in order; item i moves down by swaps until its neighbour is
    // not higher. Keys 1, 3, 2 need one swap to become 1, 2, 3.
    for (size_t i = 1; i < items.size(); ++i) {
        for (size_t j = i; j > 0 && key(items[j]) < key(items[j - 1]); --j) std::swap(items[j], items[j - 1]);
    }
}

// The entry of a level's table that a cell names; a level that passed its check names none outside.
template <class T>
const T& Entry(std::span<const T> table, int index, std::string_view what) {
    // The size is compared as a signed number, so a negative index is caught by the first test and
    // is never converted into a huge unsigned one.
    if (index < 0 || index >= std::ssize(table)) {
        throw std::runtime_error(fmt::format("The level has a {} index out of range: {}", what, index));
    }
    return table[index];
}

// Drops conditions that ask for nothing. An entry that loses its last condition stays in the list,
// as a tile without conditions.
void CleanNewTiles(std::vector<AllowedNewTile>& tiles) {
    for (AllowedNewTile& entry : tiles) {
        std::erase_if(entry.conditions, [](const AllowedNewTile::Condition& condition) {
            return condition.type == NewTileConditionType::None;
        });
    }
}

}  // namespace

// Set by a wake during play and emptied by the next wake in the editor. A value found in the
// editor therefore means that a play has just ended.
std::optional<LevelConfiguration> LevelEditorLevelData::s_configurationToTest;

LevelEditorLevelData::LevelEditorLevelData(LevelEditorRules rules, Path tempFolder)
    : m_rules(std::move(rules)), m_tempFolder(std::move(tempFolder)) {}

// Rebuilds levelConfig from the records, creating it if there is none. Fields that are not
// assigned here, such as a name already given, survive from the level as it was.
void LevelEditorLevelData::ApplyToLevelConfig() {
    if (!levelConfig) levelConfig.emplace();
    LevelConfiguration& level = *levelConfig;
    // Both tables start empty and grow while the sub-grids are converted, so entries that no cell
    // or cascade uses any more disappear from the level. The indices stored in the sub-grids refer
    // to these local tables, which is why the tables must be moved into the level together with
    // them.
    std::vector<CompositeGroupedTileType> tileTable;
    std::vector<LayerType> layerTable;

    level.subGrids.clear();
    for (SubGrid& editorGrid : subGrids) {
        quillby::SubGrid& subGrid = level.subGrids.emplace_back();
        subGrid.number = editorGrid.number;
        if (editorGrid.grid) {
            subGrid.grid = FromEditorLayout(*editorGrid.grid, tileTable, layerTable, *m_rules.configuration);
        }
        subGrid.forcedMoves = editorGrid.forcedMoves;
        subGrid.cascade = FromEditorCascade(editorGrid.cascade, tileTable);
        subGrid.multiGridTiles = editorGrid.multiGridTiles;
        subGrid.multiGridLayers = editorGrid.multiGridLayers;
        subGrid.conveyorBelts = GetConveyorBelts(editorGrid.conveyorBeltConfigs);
        // Uses the width of the records, because level.width still holds the previous one at this
        // point.
        subGrid.expansionAreas = GetExpansionAreas(editorGrid.expansionAreas, grid.width);
    }

    level.revision = config.revision;
    level.difficulty = static_cast<int>(config.difficulty);
    level.tileTypes = std::move(tileTable);
    level.layerTypes = std::move(layerTable);
    level.width = grid.width;
    level.height = grid.height;
    level.visibleHeight = grid.visibleHeight;
    level.slideSteps = grid.slideSteps;
    level.turns = config.moves;
    level.objectives = config.objectives;
    level.tileGroups = config.tileGroups;
    level.spawnerGroups = config.spawnerGroups;
    level.fixedSeeds = config.fixedSeeds;
    level.loopToGrid = config.loopToGrid;
    level.allowSkipPregameBoosters = config.allowPregameBoosterSkip;
    // A threshold below 1 means no boost, and the amount is then dropped: 3 with amount 2 is
    // stored, 0 with amount 2 is not. LoadFromLevelConfig uses the same 0 for an absent boost.
    level.objectiveBoost = config.boostThreshold >= 1
                               ? std::optional(LevelObjectiveBoost{config.boostThreshold, config.boostAmount})
                               : std::nullopt;
    // Placements without points stay in the editor's config but are not written to the level.
    level.preGameBoosterPlacement.clear();
    std::ranges::copy_if(config.preGameBoosterPlacement, std::back_inserter(level.preGameBoosterPlacement),
                         [](const PreGameBoosterPlacement& placement) { return !placement.points.empty(); });
    level.tutorialTag = config.tutorialTag;

    // An empty condition list is stored as no conditions at all. Only the level's copy changes;
    // config.tileGroups keeps its own.
    if (level.tileGroups) {
        for (RandomTileGroup& group : *level.tileGroups) {
            if (group.conditions && group.conditions->conditions.empty()) group.conditions.reset();
        }
    }
    level.tuningSessions = tuningSessions;

    // Both calls read levelConfig, so they have to come after the last field has been copied.
    SaveTempFile();
    RefreshRequiredVersion();
}

// Converts one board and adds what it needs to the two tables, which the caller passes on from
// sub-grid to sub-grid so that equal entries share one index.
quillby::GridLayout LevelEditorLevelData::FromEditorLayout(GridLayout& layout,
                                                           std::vector<CompositeGroupedTileType>& tileTable,
                                                           std::vector<LayerType>& layerTable,
                                                           const StaticConfiguration& rules) {
    // Cleaning comes first so that two stacks differing only in a redundant colour become equal
    // and share a table entry. It changes the editor's own layout too.
    CleanLayout(layout, rules);
    quillby::GridLayout level;
    level.spawners = layout.spawners.value_or(std::vector<int>());

    // Any composite whose first tile is None counts as the empty entry. When the table is still
    // empty, the entry added below gets index 0.
    const bool tableHasNone = std::ranges::any_of(tileTable, [](const CompositeGroupedTileType& composite) {
        return !composite.tiles.empty() && composite.tiles.front().type == TileType::None;
    });
    if (!tableHasNone) tileTable.emplace_back(TileType::None);
    FindOrAppend(layerTable, LayerType::None);

    // Both orders count rows from the top, so a cell keeps its index.
    if (layout.tiles) {
        for (const CompositeGroupedTileType& composite : *layout.tiles) {
            level.tiles.push_back(FindOrAppend(tileTable, composite));
        }
    }
    if (layout.layers) {
        bool hasLayers = false;
        for (const std::vector<LayerType>& cell : *layout.layers) {
            // A cell without layers still gets an empty stack, because a stack belongs to its cell
            // by position alone.
            LayerStack& stack = level.layerStacks.emplace_back();
            stack.reserve(cell.size());
            for (const LayerType type : cell) {
                // A Reference entry is not stored in the level, so the saved stack can be shorter
                // than the editor's list.
                if (type == LayerType::Reference) continue;
                stack.push_back(FindOrAppend(layerTable, type));
                hasLayers = hasLayers || type != LayerType::None;
            }
            // The flag stays set from the first real layer onwards. Stacks before that hold
            // nothing but None, so they have no order to settle.
            if (hasLayers) SortLayerStack(stack, layerTable, rules);
        }
        // A board with only None layers or empty cells is saved with no stacks at all instead of
        // one per cell.
        if (!hasLayers) level.layerStacks.clear();
    }
    if (layout.tileOverrides) level.tileOverrides = *layout.tileOverrides;
    if (layout.componentOverrides) level.componentOverrides = *layout.componentOverrides;
    return level;
}

// Uses the same table as the boards, so a composite found in both has one index. Order and repeats
// are kept: the same composite twice gives the same index twice.
std::vector<int> LevelEditorLevelData::FromEditorCascade(std::span<const CompositeGroupedTileType> cascade,
                                                         std::vector<CompositeGroupedTileType>& tileTable) {
    std::vector<int> indices;
    for (const CompositeGroupedTileType& composite : cascade) indices.push_back(FindOrAppend(tileTable, composite));
    return indices;
}

// Belts without flow tiles are left out, so the result can be shorter than the input. The warps
// below also rely on this, as they need a first and a last tile.
std::vector<ConveyorBelt> LevelEditorLevelData::GetConveyorBelts(std::span<const ConveyorBeltConfig> configs) {
    std::vector<ConveyorBelt> belts;
    for (const ConveyorBeltConfig& config : configs) {
        if (!config.flowTiles || config.flowTiles->empty()) continue;
        ConveyorBelt& belt = belts.emplace_back();
        belt.warpIn = GetWarpValue(config.flowTiles->front(), config.warpIn);
        belt.warpOut = GetWarpValue(config.flowTiles->back(), config.warpOut);
        belt.feedTiles = config.feedTiles.value_or(std::vector<ConveyorBelt::AllowedFeedTile>());
        belt.feedLayers = config.feedLayers.value_or(std::vector<ConveyorBelt::AllowedFeedLayer>());
        belt.flowTiles = SaveFlowTiles(*config.flowTiles);
    }
    return belts;
}

// Gives the cell next to the belt's end, with y growing upwards. From a tile at 3, 2, Left leads
// to 2, 2 and Above to 3, 3.
std::optional<ConveyorBelt::Warp> LevelEditorLevelData::GetWarpValue(const ConveyorBelt::FlowTile& tile,
                                                                     WarpDirection direction) {
    const Point cell{tile.x, tile.y};
    switch (direction) {
        case WarpDirection::None: return std::nullopt;
        case WarpDirection::Left: return ConveyorBelt::Warp{true, cell + Point{-1, 0}};
        case WarpDirection::Right: return ConveyorBelt::Warp{true, cell + Point{1, 0}};
        case WarpDirection::Above: return ConveyorBelt::Warp{true, cell + Point{0, 1}};
        case WarpDirection::Below: return ConveyorBelt::Warp{true, cell + Point{0, -1}};
    }
    return std::nullopt;
}

// Reverses GetWarpValue by comparing coordinates, not distance. A difference in x decides before
// y: from 3, 2 a warp to 2, 4 reads as Left. A disabled warp, or one to the tile's own cell, reads
// as None.
WarpDirection LevelEditorLevelData::GetWarpDirection(const ConveyorBelt::FlowTile& tile,
                                                     const std::optional<ConveyorBelt::Warp>& warp) {
    if (!warp || !warp->enabled) return WarpDirection::None;
    if (warp->point.x != tile.x) return warp->point.x > tile.x ? WarpDirection::Right : WarpDirection::Left;
    if (warp->point.y > tile.y) return WarpDirection::Above;
    return warp->point.y < tile.y ? WarpDirection::Below : WarpDirection::None;
}

// A -1 is filled in from the neighbouring flow tile when the level loads, so only turns need their numbers.
std::vector<ConveyorBelt::FlowTile> LevelEditorLevelData::SaveFlowTiles(std::span<const ConveyorBelt::FlowTile> flow) {
    std::vector<ConveyorBelt::FlowTile> saved(flow.begin(), flow.end());
    for (size_t i = 0; i < saved.size(); ++i) {
        ConveyorBelt::FlowTile& tile = saved[i];
        // x and y are tested separately. For a tile at 2, 2 that follows one at 1, 2, an inX of 1
        // and an inY of 2 both become -1, while an inX of 5 would be kept. The first tile has no
        // predecessor and the last no successor, so those ends keep their numbers.
        if (i > 0) {
            if (tile.inX == flow[i - 1].x) tile.inX = -1;
            if (tile.inY == flow[i - 1].y) tile.inY = -1;
        }
        if (i + 1 < saved.size()) {
            if (tile.outX == flow[i + 1].x) tile.outX = -1;
            if (tile.outY == flow[i + 1].y) tile.outY = -1;
        }
    }
    return saved;
}

std::vector<ExpansionArea> LevelEditorLevelData::GetExpansionAreas(std::span<const ExpansionAreaConfig> configs,
                                                                   int gridWidth) {
    std::vector<ExpansionArea> areas;
    for (const ExpansionAreaConfig& config : configs) {
        ExpansionArea& area = areas.emplace_back();
        // With width 5, the point 3, 2 becomes 13. An x outside the width would land in another
        // row: 5, 0 becomes 5, which reads back as 0, 1.
        for (const Point point : config.area) area.area.push_back(point.x + gridWidth * point.y);
        area.objectives = config.objectives;
    }
    return areas;
}

// Replaces the records with what levelConfig holds, and does nothing without a level. Edits not
// yet applied are lost.
void LevelEditorLevelData::LoadFromLevelConfig() {
    if (!levelConfig) return;
    const LevelConfiguration& level = *levelConfig;
    // First what may throw.
    std::vector<SubGrid> loaded;
    for (const quillby::SubGrid& levelGrid : level.subGrids) {
        SubGrid& subGrid = loaded.emplace_back();
        subGrid.number = levelGrid.number;
        subGrid.grid = ToEditorLayout(levelGrid.grid, level.width, level.tileTypes, level.layerTypes);
        subGrid.cascade = ToEditorCascade(levelGrid.cascade, level.tileTypes);
        subGrid.forcedMoves = levelGrid.forcedMoves;
        subGrid.multiGridTiles = levelGrid.multiGridTiles;
        subGrid.multiGridLayers = levelGrid.multiGridLayers;
        subGrid.conveyorBeltConfigs = GetConveyorBeltConfigs(levelGrid.conveyorBelts);
        subGrid.expansionAreas = GetExpansionAreas(levelGrid.expansionAreas, level.width);
    }
    // Sub-grids are put in order of their number; those sharing a number keep the order of the
    // file.
    InsertionSort(loaded, [](const SubGrid& subGrid) { return subGrid.number; });
    // Runs a callback supplied from outside, so it comes before the records are touched.
    RefreshRequiredVersion();

    grid.width = level.width;
    grid.height = level.height;
    grid.visibleHeight = level.visibleHeight;
    grid.slideSteps = level.slideSteps;
    config.revision = level.revision;
    config.difficulty = static_cast<LevelDifficulty>(level.difficulty);
    config.moves = level.turns;
    config.objectives = level.objectives;
    config.tileGroups = level.tileGroups;
    config.spawnerGroups = level.spawnerGroups;
    config.fixedSeeds = level.fixedSeeds;
    config.loopToGrid = level.loopToGrid;
    // Zero stands for no boost, which ApplyToLevelConfig turns back into an absent one.
    config.boostThreshold = level.objectiveBoost ? level.objectiveBoost->threshold : 0;
    config.boostAmount = level.objectiveBoost ? level.objectiveBoost->amount : 0;
    config.allowPregameBoosterSkip = level.allowSkipPregameBoosters;
    config.tutorialTag = level.tutorialTag;
    config.preGameBoosterPlacement = level.preGameBoosterPlacement;

    subGrids = std::move(loaded);
    tuningSessions = level.tuningSessions;
}

LevelEditorLevelData::GridLayout LevelEditorLevelData::ToEditorLayout(
    const quillby::GridLayout& layout, int width, std::span<const CompositeGroupedTileType> tileTypes,
    std::span<const LayerType> layerTypes) {
    GridLayout editor;
    // A board without spawners gets group 0 for each column, so width 5 gives five zeros.
    editor.spawners = layout.spawners.empty() ? std::vector<int>(width, 0) : layout.spawners;
    std::vector<CompositeGroupedTileType>& tiles = editor.tiles.emplace();
    for (const int index : layout.tiles) tiles.push_back(Entry(tileTypes, index, "tile"));
    // The list exists even when the level has no stacks; it is then empty and is saved as no
    // stacks again.
    std::vector<std::vector<LayerType>>& layers = editor.layers.emplace();
    for (const LayerStack& stack : layout.layerStacks) {
        std::vector<LayerType>& cell = layers.emplace_back();
        for (const int index : stack) cell.push_back(Entry(layerTypes, index, "layer"));
    }
    editor.tileOverrides = CopyUnlessEmpty(layout.tileOverrides);
    editor.componentOverrides = CopyUnlessEmpty(layout.componentOverrides);
    return editor;
}

std::vector<CompositeGroupedTileType> LevelEditorLevelData::ToEditorCascade(
    std::span<const int> cascade, std::span<const CompositeGroupedTileType> tileTypes) {
    std::vector<CompositeGroupedTileType> composites;
    for (const int index : cascade) composites.push_back(Entry(tileTypes, index, "cascade tile"));
    return composites;
}

std::vector<LevelEditorLevelData::ConveyorBeltConfig> LevelEditorLevelData::GetConveyorBeltConfigs(
    std::span<const ConveyorBelt> belts) {
    std::vector<ConveyorBeltConfig> configs;
    // Each belt is copied because the span is read-only, and BuildFlow has to run on it before its
    // flow tiles are read.
    for (ConveyorBelt belt : belts) {
        belt.BuildFlow();
        ConveyorBeltConfig& config = configs.emplace_back();
        // A belt without flow tiles has no end cell to measure from, so both directions stay None.
        if (!belt.flowTiles.empty()) {
            config.warpIn = GetWarpDirection(belt.flowTiles.front(), belt.warpIn);
            config.warpOut = GetWarpDirection(belt.flowTiles.back(), belt.warpOut);
        }
        config.feedTiles = belt.feedTiles;
        config.feedLayers = belt.feedLayers;
        config.flowTiles = belt.flowTiles;
    }
    return configs;
}

std::vector<LevelEditorLevelData::ExpansionAreaConfig> LevelEditorLevelData::GetExpansionAreas(
    std::span<const ExpansionArea> areas, int gridWidth) {
    std::vector<ExpansionAreaConfig> configs;
    for (const ExpansionArea& area : areas) {
        ExpansionAreaConfig& config = configs.emplace_back();
        // Undoes x + width * y: with width 5, index 13 gives 3, 2. The width must not be zero when
        // an area lists cells.
        for (const int index : area.area) config.area.push_back({index % gridWidth, index / gridWidth});
        config.objectives = area.objectives;
    }
    return configs;
}

// A colour is kept only where it differs from the type's own and the type may change colour.
void LevelEditorLevelData::CleanLayout(GridLayout& layout, const StaticConfiguration& rules) {
    if (!layout.tiles) return;
    for (CompositeGroupedTileType& composite : *layout.tiles) {
        for (GroupedTileType& tile : composite.tiles) {
            if (IsUncoloured(tile.type)) continue;
            const auto definition = std::ranges::find(rules.tiles, tile.type, &TileObjectConfig::type);
            if (definition == rules.tiles.end()) {
                throw std::runtime_error(fmt::format("The rules do not define the tile {}", tile.type));
            }
            // None here means that the type's own colour applies, so a tile given exactly that
            // colour is stored like one that was never coloured.
            if (definition->matchGroup == tile.group || !definition->canChangeGroup) tile.group = MatchGroup::None;
        }
    }
}

// Orders table indices by the sorting order of the layers they name, lowest first: indices 4, 2
// with orders 10 and 5 become 2, 4. The layers must already be in the table. Definitions are
// looked up only when two entries are compared, so a stack of one is not checked against the
// rules.
void LevelEditorLevelData::SortLayerStack(LayerStack& stack, std::span<const LayerType> layerTable,
                                          const StaticConfiguration& rules) {
    const auto sortingOrder = [&](int index) {
        const LayerObjectConfig* definition = FindLayer(rules, layerTable[index]);
        if (!definition)
            throw std::runtime_error(fmt::format("The rules do not define the layer {}", layerTable[index]));
        return definition->sortingOrder;
    };
    InsertionSort(stack, sortingOrder);
}

LevelConfiguration& LevelEditorLevelData::CleanLevelConfig(bool incrementRevision) {
    if (!levelConfig) levelConfig.emplace();
    LevelConfiguration& level = *levelConfig;
    // Raises the number in the level and in the records alike: 7 becomes 8 in both. Without the
    // second, the next ApplyToLevelConfig would copy the old number back.
    if (incrementRevision) config.revision = ++level.revision;
    if (level.tileGroups) {
        for (RandomTileGroup& group : *level.tileGroups) CleanNewTiles(group.tiles);
    }
    if (level.spawnerGroups) {
        for (TileSpawnerGroup& group : *level.spawnerGroups) CleanNewTiles(group.tiles);
    }
    for (quillby::SubGrid& subGrid : level.subGrids) {
        for (ConveyorBelt& belt : subGrid.conveyorBelts) {
            // A disabled warp means the same as none, as GetWarpDirection also reads it, so it is
            // removed.
            if (belt.warpIn && !belt.warpIn->enabled) belt.warpIn.reset();
            if (belt.warpOut && !belt.warpOut->enabled) belt.warpOut.reset();
        }
    }
    return level;
}

// Checks the records, not levelConfig. It goes cell by cell from the top row and looks at all
// sub-grids before the next cell, so the fault reported is the topmost one, not the first one of
// the first sub-grid.
void LevelEditorLevelData::Validate() const {
    for (int row = 0; row < grid.height; ++row) {
        for (int column = 0; column < grid.width; ++column) {
            const size_t index = column + row * grid.width;
            for (const SubGrid& subGrid : subGrids) {
                // A sub-grid without tiles, or with fewer cells than the grid size asks for, is
                // skipped for the missing cells.
                if (!subGrid.grid || !subGrid.grid->tiles || index >= subGrid.grid->tiles->size()) continue;
                const std::vector<GroupedTileType>& stack = (*subGrid.grid->tiles)[index].tiles;
                // Only the first tile of the stack is tested; a light bulb further down is
                // accepted.
                if (!stack.empty() && stack.front().type == TileType::LightBulb) {
                    throw std::runtime_error(
                        fmt::format("Light bulb not in bubble wrap in grid {} at {}, {}", subGrid.number, column, row));
                }
            }
        }
    }
    if (!config.spawnerGroups) return;
    // Without tile groups the count is 0, so any reference is rejected. With two groups, 0 and 1
    // are valid.
    const int tileGroups = config.tileGroups ? static_cast<int>(config.tileGroups->size()) : 0;
    // Counts from 1 because the number appears in the message.
    for (size_t number = 1; number <= config.spawnerGroups->size(); ++number) {
        for (const AllowedRandomTileGroup& reference : (*config.spawnerGroups)[number - 1].tileGroups) {
            if (reference.group < 0 || reference.group >= tileGroups) {
                throw std::runtime_error(fmt::format("Invalid tile group in spawner group #{}", number));
            }
        }
    }
}

void LevelEditorLevelData::RefreshRequiredVersion() {
    // Without a level or a callback, the version found earlier is kept.
    if (levelConfig && m_rules.requiredVersion) m_requiredVersion = m_rules.requiredVersion(*levelConfig);
}

void LevelEditorLevelData::SaveTempFile() {
    if (!levelConfig) levelConfig.emplace();
    // A level without a name of its own is named after its file. One that has a name keeps it: the game knows a
    // level by its name (high scores, prescribed moves), so saving must not change it.
    if (levelConfig->name.empty()) levelConfig->name = filePath;
    // The handed-over level carries the path of its file as its name, for the editor to find it again after a test
    // play; its own name travels beside it.
    LevelConfiguration handedOver = *levelConfig;
    // For a level named A from file levels/b.json, the level file says levels/b.json and the name
    // file says A. Only this copy is changed.
    handedOver.name = filePath;
    create_directories(m_tempFolder);
    // Each file is whole or as it was: every wake reads them back, so a half-written one would keep the editor shut.
    const WriteOptions pretty{.indented = true};
    WriteFileAtomically(TempFile(LEVEL_FILE), ToJson(handedOver, pretty));
    WriteFileAtomically(TempFile(NAME_FILE), ToJson(levelConfig->name, pretty));
    WriteFileAtomically(TempFile(BOOSTERS_FILE), ToJson(preGameBoosters, pretty));
    WriteFileAtomically(TempFile(WIN_STREAK_FILE), ToJson(winStreakBoosterIndex, pretty));
    WriteFileAtomically(TempFile(META_COLLECTIBLES_FILE), ToJson(metaCollectibles, pretty));
}

// Returns nothing if the file is absent. The level that comes back carries the file path as its
// name, not its own.
std::optional<LevelConfiguration> LevelEditorLevelData::LoadTempFile() const {
    const Path file = TempFile(LEVEL_FILE);
    const std::optional<std::string> text = TryReadFile(file);
    if (!text) return std::nullopt;
    if (m_rules.configuration) return ReadLevelFile(*text, file.string(), m_rules.configuration->tiles);
    return FromJson<LevelConfiguration>(*text, file.string());
}

// Leaves the path as the name in levelConfig; Wake puts the level's own name back afterwards.
void LevelEditorLevelData::RestoreTempFile() {
    std::optional<LevelConfiguration> level = LoadTempFile();
    if (!level) return;
    levelConfig = std::move(level);
    LoadFromLevelConfig();
}

void LevelEditorLevelData::Wake(bool isPlaying) {
    // A missing file leaves the field at its present value.
    const auto readIfThere = [&]<class T>(std::string_view name, T& field) {
        const Path file = TempFile(name);
        if (const std::optional<std::string> text = TryReadFile(file)) field = FromJson<T>(*text, file.string());
    };
    readIfThere(BOOSTERS_FILE, preGameBoosters);
    readIfThere(WIN_STREAK_FILE, winStreakBoosterIndex);
    readIfThere(META_COLLECTIBLES_FILE, metaCollectibles);
    if (isPlaying) {
        // Without a level file this empties the static level, so no earlier one is played by
        // mistake.
        s_configurationToTest = LoadTempFile();
    } else if (s_configurationToTest) {
        filePath = s_configurationToTest->name;
        // Emptied before the restore, so that a failure while reading does not start the same
        // restore again at the next wake.
        s_configurationToTest.reset();
        RestoreTempFile();
        // Must follow the restore, which replaces the whole levelConfig, name included.
        if (levelConfig) readIfThere(NAME_FILE, levelConfig->name);
    }
}

}  // namespace quillby::editor
