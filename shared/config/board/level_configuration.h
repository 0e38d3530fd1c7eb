#pragma once

// The level file. A cell (x, y) counts from the bottom left. Its grid index is x + y * width; its layout index counts
// rows from the top instead, so that a layout reads as the board looks.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/conveyor_belt.h"
#include "shared/config/board/grouped_tile_type.h"
#include "shared/config/board/objective.h"
#include "shared/config/board/override.h"
#include "shared/config/board/spawn_settings.h"

namespace quillby {

class FNVHash32;
struct TileObjectConfig;

// The layers of one cell, bottom first: as indices into the level's palette, and resolved.
using LayerStack = std::vector<int>;
using LayerTypeStack = std::vector<LayerType>;

struct GridLayout {
    std::vector<int> spawners;            // The spawner group of each column.
    std::vector<int> tiles;               // Indices into the tile palette, by layout index.
    std::vector<LayerStack> layerStacks;  // By layout index. Any beyond the last cell are dealt during play.
    std::vector<Override> tileOverrides;
    std::vector<Override> componentOverrides;

    const Override* GetComponentOverrides(Point cell) const;
    void Hash(FNVHash32& hash) const;

    static void Describe(Fields<GridLayout>& fields);
};

// A move that the player is made to play.
struct ForcedMove {
    PowerUpType powerUp = PowerUpType::None;
    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;
    std::vector<Point> higlightedCells;  // Spelt as level files spell it.
    std::vector<bool> wallsHz;           // For each highlighted cell.
    std::vector<bool> wallsVt;
    bool twoWay = true;

    static void Describe(Fields<ForcedMove>& fields);
};

struct ForcedMoveGroup {
    bool disabled = false;
    std::vector<ForcedMove> moves;

    static void Describe(Fields<ForcedMoveGroup>& fields);
};

// Cells that stay hidden until their objectives are met.
struct ExpansionArea {
    std::vector<int> area;  // Grid indices.
    std::vector<Objective> objectives;

    bool IsOnScreen(int gridWidth, int yMin, int yMax) const;

    static void Describe(Fields<ExpansionArea>& fields);
};

// One board of a level. The next is loaded when none of its goal tiles and layers is left.
struct SubGrid {
    int number = 0;
    GridLayout grid;
    std::vector<int> cascade;  // Scripted refill, as indices into the tile palette.
    std::vector<ForcedMoveGroup> forcedMoves;
    std::vector<TileType> multiGridTiles;
    std::vector<LayerType> multiGridLayers;
    std::vector<ConveyorBelt> conveyorBelts;
    std::vector<ExpansionArea> expansionAreas;

    void Hash(FNVHash32& hash) const;

    static void Describe(Fields<SubGrid>& fields);
};

// Fixed cells for the boosters that the player brings along; the lists run in parallel.
struct PreGameBoosterPlacement {
    std::string id;
    std::vector<int> points;  // Grid indices.
    std::vector<TileType> primaryTileTypes;
    std::vector<TileType> secondaryTileTypes;
    std::vector<int> orders;

    static void Describe(Fields<PreGameBoosterPlacement>& fields);
};

// Objective tiles gain `amount` spawn weight once at most `threshold` objective objects are left in view.
struct LevelObjectiveBoost {
    int threshold = 0;
    int amount = 0;

    static void Describe(Fields<LevelObjectiveBoost>& fields);
};

struct LevelTuningAttempt {
    int moves = 0;
    float explosiveness = 0;
    int reshuffles = 0;

    static void Describe(Fields<LevelTuningAttempt>& fields);
};

// A designer's play-test notes.
struct LevelTuningSession {
    std::string description;
    int movesGiven = 0;
    std::vector<LevelTuningAttempt> attempts;

    static void Describe(Fields<LevelTuningSession>& fields);
};

// One level: its boards, what is dealt onto them, its objectives and its move budget.
struct LevelConfiguration {
    std::string name;
    int revision = 0;
    int difficulty = 0;       // A LevelDifficulty number.
    int difficultyLabel = 0;  // A LevelDifficultyLabel number.
    int width = 0;
    int height = 0;
    std::vector<CompositeGroupedTileType> tileTypes;             // The tile palette.
    std::vector<LayerType> layerTypes;                           // The layer palette.
    std::optional<std::vector<RandomTileGroup>> tileGroups;      // Present in every valid level.
    std::optional<std::vector<TileSpawnerGroup>> spawnerGroups;  // Present in every valid level.
    std::vector<SubGrid> subGrids;
    int turns = 0;
    std::vector<Objective> objectives;
    std::vector<PreGameBoosterPlacement> preGameBoosterPlacement;
    bool allowSkipPregameBoosters = false;  // The level is played without pre-game boosters.
    std::optional<LevelObjectiveBoost> objectiveBoost;
    std::vector<int> fixedSeeds;
    int loopToGrid = 0;  // The board number that follows the last board; 0 is no loop.
    std::string tutorialTag;
    int visibleHeight = 0;  // Above 0, only this many rows are in play and the board slides.
    int slideSteps = 0;
    std::vector<LevelTuningSession> tuningSessions;

    bool HasFixedSeed() const { return !fixedSeeds.empty(); }
    bool HasForcedMoves() const;

    // Whether the level may be played. If not, `error` says why.
    bool Validate(std::span<const TileObjectConfig> tileDefinitions, std::string& error) const;
    // All that Validate checks but one: a level that is still being made may have no goals yet.
    bool ValidateForEditing(std::span<const TileObjectConfig> tileDefinitions, std::string& error) const;

    static void Describe(Fields<LevelConfiguration>& fields);
};

}  // namespace quillby
