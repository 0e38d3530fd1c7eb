#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/files.h"
#include "shared/config/board/game_version.h"
#include "shared/config/board/level_configuration.h"
#include "shared/config/static_configuration.h"

namespace quillby::rules {
class Grid;
class LayerInstance;
}  // namespace quillby::rules

namespace quillby::editor {

struct LevelEditorConveyor {
    // Where a belt's end leads: to the neighbouring cell on that side, or nowhere.
    enum class WarpDirection { None = 0, Left = 1, Right = 2, Above = 3, Below = 4 };
};

// What the editor reads of the game's data besides the rule definitions. Either may be left empty: a level then
// needs no particular version, and a worn layer keeps its own type.
struct LevelEditorRules {
    std::shared_ptr<const StaticConfiguration> configuration;
    // The layer type of the same kind as `type` that starts with `hitPoints`, if there is one.
    std::function<std::optional<LayerType>(LayerType type, int hitPoints)> hitPointVariant;
    std::function<GameVersion(const LevelConfiguration&)> requiredVersion;
};

// The level being edited, kept as a level maker sees it: each cell's whole tile stack and layer list, rows from the
// top, growable lists, and belts that warp by direction. It converts to and from the level file, checks a level before
// it is saved, and hands the level to a test play through files in its temp folder.
//
//     LevelEditorLevelData data(rules, cacheFolder / "editor");
//     data.levelConfig = ReadLevelFile(text, file, rules.configuration->tiles);
//     data.LoadFromLevelConfig();            // edit data.subGrids, data.config ...
//     data.Validate();
//     data.ApplyToLevelConfig();
//     WriteFile(file, ToJson(data.CleanLevelConfig(true)));
//
// A field that a level leaves out stays absent here too, so that an untouched level saves as it was read. Cells that
// hold the same stack hold equal copies; a tool changes a cell by giving it a new stack.
class LevelEditorLevelData {
public:
    struct Config {
        int revision = 0;
        LevelDifficulty difficulty = LevelDifficulty::Average;
        int moves = 1;
        std::vector<int> fixedSeeds;
        int loopToGrid = 0;
        std::optional<std::vector<RandomTileGroup>> tileGroups;
        std::optional<std::vector<TileSpawnerGroup>> spawnerGroups;
        std::vector<Objective> objectives;
        int boostThreshold = 0;
        int boostAmount = 0;
        bool allowPregameBoosterSkip = false;
        std::vector<PreGameBoosterPlacement> preGameBoosterPlacement;
        std::string tutorialTag;
    };

    struct Grid {
        int width = 5;
        int height = 5;
        int visibleHeight = 0;
        int slideSteps = 0;
    };

    // One board, cell c of row r (row 0 at the top) at c + r * width.
    struct GridLayout {
        std::optional<std::vector<int>> spawners;  // One spawner group a column.
        std::optional<std::vector<CompositeGroupedTileType>> tiles;
        std::optional<std::vector<std::vector<LayerType>>> layers;
        std::optional<std::vector<Override>> tileOverrides;
        std::optional<std::vector<Override>> componentOverrides;
    };

    struct ConveyorBeltConfig {
        std::optional<std::vector<ConveyorBelt::FlowTile>> flowTiles;
        LevelEditorConveyor::WarpDirection warpIn = LevelEditorConveyor::WarpDirection::None;
        LevelEditorConveyor::WarpDirection warpOut = LevelEditorConveyor::WarpDirection::None;
        std::optional<std::vector<ConveyorBelt::AllowedFeedTile>> feedTiles;
        std::optional<std::vector<ConveyorBelt::AllowedFeedLayer>> feedLayers;
    };

    struct ExpansionAreaConfig {
        std::vector<Point> area;  // Board coordinates, y 0 at the bottom.
        std::vector<Objective> objectives;
    };

    struct SubGrid {
        bool isLoaded = false;
        int number = 0;
        std::optional<GridLayout> grid;
        std::vector<ForcedMoveGroup> forcedMoves;
        std::vector<CompositeGroupedTileType> cascade;
        std::vector<TileType> multiGridTiles;
        std::vector<LayerType> multiGridLayers;
        std::vector<ConveyorBeltConfig> conveyorBeltConfigs;
        std::vector<ExpansionAreaConfig> expansionAreas;
    };

    LevelEditorLevelData(LevelEditorRules rules, Path tempFolder);

    // The level that a test play runs: the last one handed over through the temp files.
    static const std::optional<LevelConfiguration>& ConfigurationToTest() { return s_configurationToTest; }

    void ApplyToLevelConfig();
    // Throws, before it changes anything, for a level that names a tile or layer that its tables lack.
    void LoadFromLevelConfig();
    // Throws for a level that may not be saved, naming the first fault.
    void Validate() const;
    // Makes `levelConfig` ready to be written to its file, and returns it.
    LevelConfiguration& CleanLevelConfig(bool incrementRevision);

    void SaveTempFile();
    std::optional<LevelConfiguration> LoadTempFile() const;
    // Takes back the level of the temp file; without one, the level and the records stay as they are.
    void RestoreTempFile();
    // What a component does as it wakes: reads the play settings and, in a test play, publishes the level; back in
    // the editor after a play, takes up the published level again.
    void Wake(bool isPlaying);

    GameVersion RequiredVersion() const { return m_requiredVersion.value_or(GameVersion()); }
    void RefreshRequiredVersion();

    // Board operations. ResizeGrid works on `levelConfig` and leaves the records alone.
    void ResizeGrid(int oldWidth, int oldHeight, int width, int height);
    LevelConfiguration CreateSpinLevel(int gridId) const;
    // Captures a live board, read at the board's own index x + y * width.
    GridLayout GetLayout(const rules::Grid& grid, const GridLayout* baseLayout,
                         std::span<const Point> spawnerCells) const;
    LayerType MapLayerHitPointsToType(const rules::LayerInstance& layer) const;

    static quillby::GridLayout FromEditorLayout(GridLayout& layout, std::vector<CompositeGroupedTileType>& tileTable,
                                                std::vector<LayerType>& layerTable, const StaticConfiguration& rules);
    static GridLayout ToEditorLayout(const quillby::GridLayout& layout, int width,
                                     std::span<const CompositeGroupedTileType> tileTypes,
                                     std::span<const LayerType> layerTypes);
    static std::vector<int> FromEditorCascade(std::span<const CompositeGroupedTileType> cascade,
                                              std::vector<CompositeGroupedTileType>& tileTable);
    static std::vector<CompositeGroupedTileType> ToEditorCascade(std::span<const int> cascade,
                                                                 std::span<const CompositeGroupedTileType> tileTypes);
    static std::vector<ConveyorBelt> GetConveyorBelts(std::span<const ConveyorBeltConfig> configs);
    static std::vector<ConveyorBeltConfig> GetConveyorBeltConfigs(std::span<const ConveyorBelt> belts);
    static std::vector<ExpansionArea> GetExpansionAreas(std::span<const ExpansionAreaConfig> configs, int gridWidth);
    static std::vector<ExpansionAreaConfig> GetExpansionAreas(std::span<const ExpansionArea> areas, int gridWidth);
    static std::optional<ConveyorBelt::Warp> GetWarpValue(const ConveyorBelt::FlowTile& tile,
                                                          LevelEditorConveyor::WarpDirection direction);
    static LevelEditorConveyor::WarpDirection GetWarpDirection(const ConveyorBelt::FlowTile& tile,
                                                               const std::optional<ConveyorBelt::Warp>& warp);
    static std::vector<ConveyorBelt::FlowTile> SaveFlowTiles(std::span<const ConveyorBelt::FlowTile> flow);
    static void CleanLayout(GridLayout& layout, const StaticConfiguration& rules);
    static void SortLayerStack(LayerStack& stack, std::span<const LayerType> layerTable,
                               const StaticConfiguration& rules);
    static quillby::GridLayout ResizeGridLayout(const quillby::GridLayout& layout, int oldWidth, int oldHeight,
                                                int width, int height);

    Config config;
    Grid grid;
    std::vector<ConveyorBeltConfig> conveyorBeltConfigs;
    std::optional<LevelConfiguration> levelConfig;
    std::string filePath;
    std::vector<SubGrid> subGrids;
    std::vector<Point> respawningTiles;
    std::vector<bool> preGameBoosters;
    int winStreakBoosterIndex = 0;
    std::vector<bool> metaCollectibles;
    std::vector<LevelTuningSession> tuningSessions;

private:
    Path TempFile(std::string_view name) const { return m_tempFolder / name; }

    static std::optional<LevelConfiguration> s_configurationToTest;

    LevelEditorRules m_rules;
    Path m_tempFolder;
    std::optional<GameVersion> m_requiredVersion;
};

}  // namespace quillby::editor
