/*
 * Checks which levels are refused as unplayable and with what message, and how level data converts
 * between its forms. The validation table starts each case from the same small level, runs one
 * change function on it and compares the whole error text, which is empty for a playable level.
 * The helpers for phones and overrides edit that level in place and rely on the tile types and
 * cells it starts with. The remaining tests take tile stacks, objectives, conveyor belts and
 * purchase rules through their own conversions, without a level.
 */
#include "shared/config/board/level_configuration.h"

#include <climits>

#include <gmock/gmock.h>

#include "shared/config/board/debug_util.h"
#include "shared/config/board/dynamic_tuner_configuration.h"
#include "shared/config/board/grid_object_config.h"

namespace quillby {
namespace {

// One row of four cells: a hole at (0, 0), then three cells that each hold a brick and a red
// piece, the fewest that can make a match. The changes in the validation table count on these
// positions and on the weights 100 and 1. A member that is left out when a level is saved must not
// be written here, or the round trip fails.
constexpr const char* LEVEL = R"({
    "difficulty": 1, "width": 4, "height": 1,
    "tileTypes": [{"tiles": [{"type": "None"}]}, {"tiles": [{"type": "Brick", "hp": 2}, {"type": "MatchableRed"}]}],
    "layerTypes": ["Dust"],
    "tileGroups": [{"tiles": [{"tile": {"tiles": [{"type": "MatchableRed"}]}, "probability": 100}]}],
    "spawnerGroups": [{"tileGroups": [{"group": 0, "weight": 1}]}],
    "subGrids": [{"number": 1, "grid": {"spawners": [0, 0, 0, -1], "tiles": [0, 1, 1, 1], "layerStacks": [[], [0], [], []]},
                  "cascade": [], "forcedMoves": [{"moves": [{"fromX": 1, "toX": 2, "higlightedCells": [{"x": 0, "y": 0}]}]}],
                  "multiGridTiles": [], "multiGridLayers": [],
                  "conveyorBelts": [{"id": 0, "flowTiles": [{"x": 0, "y": 0}, {"x": 1, "y": 0}]}]}],
    "turns": 10, "objectives": [{"type": "Dust", "target": 1}]
})";

// Runs Validate against a small set of definitions and checks that it returns true exactly when it
// leaves the error empty. Safe has no definition, so a group that deals it is refused, while the
// None of a hole needs none. MatchableRed is the one piece marked as matchable, so taking it off
// the stack leaves nothing to match. Its maxHitPoints of 0 sets no limit (99 hit points pass),
// while Brick stops at 2.
std::string ValidationError(const LevelConfiguration& level) {
    const auto definitions = FromJson<std::vector<TileObjectConfig>>(
        R"([{"type": "Brick", "maxHitPoints": 2}, {"type": "MatchableRed", "maxHitPoints": 0, "canBeMatched": true},
            {"type": "MatchableRandom"},
            {"type": "DetonatorPhone", "components": [{"type": "Path"}, {"type": "DetonatorPhoneShrinkingTilePath"}]},
            {"type": "DetonatorPhoneEnd", "components": [{"type": "DetonatorPhoneShrinkingTilePath"}]}])");
    std::string error;
    const bool isValid = level.Validate(definitions, error);
    EXPECT_EQ(isValid, error.empty());
    return error;
}

TEST(LevelConfiguration, LeavesDefaultsOutOfItsFile) {
    const auto level = FromJson<LevelConfiguration>(LEVEL);
    // These four values are missing from the text, so they come from the defaults and must not
    // appear when the level is written again.
    EXPECT_EQ(level.tileTypes[1].tiles[1].hp, 1);
    EXPECT_EQ(level.tileGroups->front().tiles.front().totalLimit, -1);
    EXPECT_TRUE(level.subGrids[0].forcedMoves[0].moves[0].twoWay);
    EXPECT_EQ(level.subGrids[0].conveyorBelts[0].flowTiles[1].inX, -1);
    EXPECT_TRUE(level.HasForcedMoves());
    // Parsing and dumping LEVEL evens out its line breaks, so only its members and values are
    // compared.
    EXPECT_EQ(ToJson(level), Json::Parse(LEVEL).Dump(WriteOptions().indented));
}

// A second row of matchable tiles above a detonator phone at (0, 0) whose path runs along the bottom row to (3, 0).
void LayOutPhone(LevelConfiguration& level, std::vector<int> bottomRow) {
    // The phone becomes tile type 2 and its end piece 3, after the hole 0 and the brick stack 1 of
    // LEVEL, so this must run on a level that still has just those two. The numbers in bottomRow
    // refer to these four: {2, 1, 1, 3} is the phone, two stacks and the end piece.
    CompositeGroupedTileType phone(TileType::DetonatorPhone);
    phone.tiles[0].path = {{1, 0}, {2, 0}, {3, 0}};
    level.tileTypes.push_back(phone);
    level.tileTypes.emplace_back(TileType::DetonatorPhoneEnd);
    level.height = 2;
    GridLayout& grid = level.subGrids[0].grid;
    grid.tiles = {1, 1, 1, 1};
    // Rows are listed from the top, so the bottom row comes last and its first entry is the cell
    // (0, 0). It needs four entries to fill the 4 x 2 cells.
    grid.tiles.insert(grid.tiles.end(), bottomRow.begin(), bottomRow.end());
    grid.spawners = {0, 0, 0, 0, -1, -1, -1, -1};
    // The four stacks of LEVEL do not match eight cells; an empty list passes as a board without
    // layers.
    grid.layerStacks.clear();
}

// A setting that the bottom left cell gives its element in place of the definition's.
void SetOverride(LevelConfiguration& level, ComponentType component, std::string name, std::string value) {
    // In LEVEL this cell is a hole, yet its settings are still checked: a butterfly count of
    // 2147483647 is refused there although no butterfly stands on it.
    Override::SetValue(level.subGrids[0].grid.componentOverrides, {0, 0}, component, std::move(name), std::move(value));
}

// A setting of the brick on the second cell in place of its definition's.
void SetTileOverride(LevelConfiguration& level, std::string name, std::string value) {
    // ComponentType::None marks a setting of the tile itself. hitPoints may go from 0 to the
    // brick's maxHitPoints of 2, objectiveValue up to INT_MAX, and an empty objectiveValue is
    // refused.
    Override::SetValue(level.subGrids[0].grid.tileOverrides, {1, 0}, ComponentType::None, std::move(name),
                       std::move(value));
}

// The phone of LayOutPhone, given its own setting.
void OverridePhone(LevelConfiguration& level, std::string name, std::string value) {
    // This bottom row is valid by itself, so the setting alone decides the result. planes takes 1
    // to 8, and an empty text passes as well.
    LayOutPhone(level, {2, 1, 1, 3});
    SetOverride(level, ComponentType::DetonatorPhoneShrinkingTilePath, std::move(name), std::move(value));
}

TEST(LevelConfiguration, SaysWhyItCannotBePlayed) {
    using Level = LevelConfiguration;
    // The error is the complete message, so rewording one in Validate means changing it here too.
    // Group numbers in messages count from 1: a group appended after the only one is reported as
    // 2. The changes are plain function pointers, so they capture nothing and work only on the
    // level passed in.
    const struct {
        const char* error;
        void (*change)(Level&);
    } cases[] = {
        {"", [](Level&) {}},
        {"", [](Level& level) { level.tileTypes[1].tiles[1].hp = 99; }},
        {"", [](Level& level) { level.tileTypes[0].tiles.emplace_back(TileType::Safe); }},
        {"Empty composite tile", [](Level& level) { level.tileTypes.emplace_back(); }},
        {"Invalid tile type: Safe", [](Level& level) { level.tileTypes.emplace_back(TileType::Safe); }},
        {"Tile exceeds max hit points: Brick (3/2)", [](Level& level) { level.tileTypes[1].tiles[0].hp = 3; }},
        {"More than one None-type tile", [](Level& level) { level.tileTypes.emplace_back(TileType::None); }},
        {"None-type objective", [](Level& level) { level.objectives.emplace_back(); }},
        {"Missing tile groups", [](Level& level) { level.tileGroups.reset(); }},
        {"Tile group has None-type tile: 2",
         [](Level& level) { level.tileGroups->emplace_back().tiles.emplace_back(TileType::None, 1); }},
        // The board would fail as it deals one.
        {"Tile group deals a tile that the rules do not define: 1",
         [](Level& level) { level.tileGroups->front().tiles.emplace_back(TileType::MaxValue, 1); }},
        {"Spawner group deals a tile that the rules do not define: 1",
         [](Level& level) { level.spawnerGroups->front().tiles.emplace_back(TileType::Safe, 1); }},
        {"Sub-grid has a conveyor belt that feeds a tile that the rules do not define: 1",
         [](Level& level) {
             level.subGrids[0].conveyorBelts[0].feedTiles.push_back({.tile = CompositeGroupedTileType(TileType::Safe)});
         }},
        {"Sub-grid has None-type objective in an expansion area: 1",
         [](Level& level) { level.subGrids[0].expansionAreas.push_back({{0}, {Objective()}}); }},
        {"Missing sub-grids", [](Level& level) { level.subGrids.clear(); }},
        {"First sub-grid is not board 1: 0", [](Level& level) { level.subGrids[0].number = 0; }},
        {"First sub-grid is not board 1: 2",
         [](Level& level) { level.subGrids.insert(level.subGrids.begin(), {.number = 2}); }},
        {"Invalid level size: -2x-1 (at most 24x24)", [](Level& level) { level.width = -2, level.height = -1; }},
        // Beyond what the rules can play: the random draws span fewer cells, and the end of such a level never settles.
        {"Invalid level size: 200x200 (at most 24x24)", [](Level& level) { level.width = level.height = 200; }},
        {"Invalid level size: 25x1 (at most 24x24)", [](Level& level) { level.width = 25; }},
        {"Invalid turn count: 0 (1 to 999)", [](Level& level) { level.turns = 0; }},
        {"Invalid turn count: 2147483647 (1 to 999)", [](Level& level) { level.turns = INT_MAX; }},
        {"Sub-grid tiles do not fit the level size: 1", [](Level& level) { level.height = 2; }},
        {"Sub-grid has a tile index out of range: 1", [](Level& level) { level.subGrids[0].grid.tiles[0] = 2; }},
        {"Sub-grid has a cascade index out of range: 1", [](Level& level) { level.subGrids[0].cascade = {-1}; }},
        {"Sub-grid has a layer index out of range: 1", [](Level& level) { level.layerTypes.clear(); }},
        {"Sub-grid has an expansion area outside the board: 1",
         [](Level& level) { level.subGrids[0].expansionAreas.push_back({{4}, {}}); }},
        // A forced move that the player cannot make leaves no move to make at all.
        {"", [](Level& level) { level.subGrids[0].forcedMoves[0].moves[0].powerUp = PowerUpType::Hammer; }},
        {"Sub-grid has a forced move between cells that are not neighbours: 1",
         [](Level& level) { level.subGrids[0].forcedMoves[0].moves[0].toX = 3; }},
        {"Sub-grid has a forced move between cells that are not neighbours: 1",
         [](Level& level) { level.subGrids[0].forcedMoves[0].moves[0] = {.powerUp = PowerUpType::Glove, .toX = 3}; }},
        {"Sub-grid has a forced move outside the board: 1",
         [](Level& level) { level.subGrids[0].forcedMoves[0].moves[0].fromX = -1; }},
        {"Sub-grid has a forced move outside the board: 1",
         [](Level& level) { level.subGrids[0].forcedMoves[0].moves[0] = {.powerUp = PowerUpType::Hammer, .toX = 4}; }},
        {"Sub-grid has a conveyor belt that leaves a cell where it enters: 1",
         [](Level& level) {
             // The belt runs from (0, 0) to (1, 0), so an exit at (0, 0) sends the second tile
             // back to the cell it is entered from.
             level.subGrids[0].conveyorBelts[0].flowTiles[1] = {.x = 1, .y = 0, .outX = 0, .outY = 0};
         }},
        // The tutorial would wait for a swap or a tap that no one can make.
        {"Sub-grid has a forced move on a hole: 1",
         [](Level& level) { level.subGrids[0].forcedMoves[0].moves[0] = {.fromX = 1, .toX = 0}; }},
        {"Sub-grid has a forced move on a hole: 1",
         [](Level& level) { level.subGrids[0].forcedMoves[0].moves[0] = {.powerUp = PowerUpType::Glove}; }},
        {"", [](Level& level) { level.subGrids[0].forcedMoves[0].moves[0] = {.fromX = 3, .toX = 3}; }},
        // Levels that the rules would fail in the middle of.
        {"Objective has a negative target: Dust", [](Level& level) { level.objectives[0].target = -1; }},
        {"Every objective is met before the first move", [](Level& level) { level.objectives[0].target = 0; }},
        {"", [](Level& level) { level.objectives[0] = {.type = ObjectiveType::Dust, .autoCount = true}; }},
        // Each draw spans the weights that it chooses among; beyond what a random draw spans, the rules fail.
        {"", [](Level& level) { level.tileGroups->front().tiles.front().probability = 16383 - 1; }},
        {"Spawn weights add up to more than a draw can take: 16384 (at most 16383)",
         [](Level& level) { level.tileGroups->front().tiles.front().probability = 16383; }},
        {"Spawn weights add up to more than a draw can take: 4294967294 (at most 16383)",
         [](Level& level) {
             // Tile probabilities, spawner weights and the objective boost add up: 16383 with the
             // weight 1 of LEVEL is 16384, one too many, and 100 + 1 + 50000 is 50101. Here
             // 2147483647 twice is 4294967294, which does not fit an int, so the sum has to be
             // kept in a wider type.
             level.tileGroups->front().tiles.front().probability = INT_MAX;
             level.spawnerGroups->front().tileGroups[0].weight = INT_MAX;
         }},
        {"Spawn weights add up to more than a draw can take: 50101 (at most 16383)",
         [](Level& level) { level.objectiveBoost = {.threshold = 1, .amount = 50000}; }},
        {"Negative spawn weight: -2147483648",
         [](Level& level) { level.spawnerGroups->front().tileGroups[0].weight = INT_MIN; }},
        {"Tile group has no tile with a chance to be drawn: 1",
         [](Level& level) { level.tileGroups->front().tiles.front().probability = 0; }},
        {"Tile group has no tile with a chance to be drawn: 2", [](Level& level) { level.tileGroups->emplace_back(); }},
        {"",
         [](Level& level) {
             // Both lists go together: a spawner group that still named group 0 would be refused
             // for drawing from a group that is not there. With both empty the level passes, as no
             // tile on its board is random.
             level.tileGroups->clear();
             level.spawnerGroups->front().tileGroups.clear();
         }},
        {"Spawner group draws from a tile group that is not there: 1",
         [](Level& level) { level.spawnerGroups->front().tileGroups[0].group = 1; }},
        {"Sub-grid has random tiles but the level has no tile groups to deal them from: 1",
         [](Level& level) {
             // The last tile of stack 1 is the red piece, which the three filled cells share, so
             // one change makes each of them random.
             level.tileTypes[1].tiles.back().type = TileType::MatchableRandom;
             level.tileGroups->clear();
             // Drops the reference to tile group 0 as well, so that the random tiles are what gets
             // reported.
             level.spawnerGroups->front().tileGroups.clear();
         }},
        {"Sub-grid has a spawner group index out of range: 1",
         [](Level& level) { level.subGrids[0].grid.spawners[0] = 99; }},
        {"Sub-grid has no three cells in a line for pieces to match in: 1",
         [](Level& level) { level.subGrids[0].grid.tiles = {0, 0, 0, 0}; }},
        {"Sub-grid has no three cells in a line for pieces to match in: 1",
         [](Level& level) { level.subGrids[0].grid.tiles[2] = 0; }},
        {"Sub-grid has no three cells in a line for pieces to match in: 1",
         [](Level& level) {
             level.width = 1;
             level.subGrids[0].grid.tiles = {1};
             // The belt and the forced move reach x = 1 and x = 2, outside a board one cell wide,
             // and would be errors of their own.
             level.subGrids[0].conveyorBelts.clear();
             level.subGrids[0].forcedMoves.clear();
         }},
        {"Sub-grid has no three cells in a line for pieces to match in: 1",
         [](Level& level) { level.tileTypes[1].tiles.pop_back(); }},
        // A path whose end piece would hit itself spends and regains its charge without end.
        {"", [](Level& level) { level.tileTypes[1].tiles[0].path = {{2, 0}, {3, 0}}; }},
        {"Tile path visits a cell twice: Brick at (2, 0)",
         [](Level& level) { level.tileTypes[1].tiles[0].path = {{2, 0}, {3, 0}, {2, 0}}; }},
        {"Tile path leaves the board: Brick at (-1, 0)",
         [](Level& level) { level.tileTypes[1].tiles[0].path = {{-1, 0}}; }},
        {"Tile path leaves the board: Brick at (0, 1)",
         [](Level& level) { level.tileTypes[1].tiles[0].path = {{0, 0}, {0, 1}}; }},
        // The end piece of a fire hose or a phone would move into a cell that is not there.
        {"Sub-grid has a tile path over a hole: 1", [](Level& level) { level.tileTypes[1].tiles[0].path = {{0, 0}}; }},
        {"Sub-grid has a tile path over a hole: 2",
         [](Level& level) {
             // The path is fine on the first sub-grid, where (3, 0) is filled, and crosses a hole
             // only on the second.
             level.tileTypes[1].tiles[0].path = {{3, 0}};
             // std::vector allows push_back of one of its own elements, even when it has to grow
             // for it.
             level.subGrids.push_back(level.subGrids[0]);
             level.subGrids[1].number = 2;
             // Three filled cells in a line remain, so the hole under the path is the only thing
             // to report.
             level.subGrids[1].grid.tiles = {1, 1, 1, 0};
         }},
        // The end piece would hit a piece of its phone on the way, which charges the phone back, without end.
        {"", [](Level& level) { LayOutPhone(level, {2, 1, 1, 3}); }},
        {"Sub-grid has a detonator phone piece on a phone's path ahead of its end piece: 1",
         [](Level& level) { LayOutPhone(level, {2, 3, 1, 3}); }},
        {"Sub-grid has a detonator phone piece on a phone's path ahead of its end piece: 1",
         [](Level& level) { LayOutPhone(level, {2, 1, 3, 3}); }},
        // The phone would launch as many planes at once, and a value that is not a number would launch none.
        {"", [](Level& level) { OverridePhone(level, "planes", "8"); }},
        {"", [](Level& level) { OverridePhone(level, "planes", ""); }},
        {"Sub-grid overrides DetonatorPhoneShrinkingTilePath planes at (0, 0) with \"100000000\" (a whole number "
         "from 1 to 8): 1",
         [](Level& level) { OverridePhone(level, "planes", "100000000"); }},
        {"Sub-grid overrides DetonatorPhoneShrinkingTilePath planes at (0, 0) with \"9\" (a whole number from 1 to "
         "8): 1",
         [](Level& level) { OverridePhone(level, "planes", "9"); }},
        {"Sub-grid overrides DetonatorPhoneShrinkingTilePath planes at (0, 0) with \"0\" (a whole number from 1 to "
         "8): 1",
         [](Level& level) { OverridePhone(level, "planes", "0"); }},
        {"Sub-grid overrides DetonatorPhoneShrinkingTilePath planes at (0, 0) with \"many\" (a whole number from 1 "
         "to 8): 1",
         [](Level& level) { OverridePhone(level, "planes", "many"); }},
        // A butterfly would fly at as many cells at once.
        {"", [](Level& level) { SetOverride(level, ComponentType::BoosterButterfly, "count", "4"); }},
        {"Sub-grid overrides BoosterButterfly count at (0, 0) with \"2147483647\" (a whole number from 0 to 4): 1",
         [](Level& level) { SetOverride(level, ComponentType::BoosterButterfly, "count", "2147483647"); }},
        {"Sub-grid overrides BoosterButterfly doubleComboCount at (0, 0) with \"-3\" (a whole number from 0 to 4): 1",
         [](Level& level) { SetOverride(level, ComponentType::BoosterButterfly, "doubleComboCount", "-3"); }},
        // The board would fail as it lays the tile out, or give it more hit points than it can show.
        {"", [](Level& level) { SetTileOverride(level, "hitPoints", "2"); }},
        {"", [](Level& level) { SetTileOverride(level, "objectiveValue", "3"); }},
        {"Sub-grid overrides Brick hitPoints at (1, 0) with \"lots\" (a whole number from 0 to 2): 1",
         [](Level& level) { SetTileOverride(level, "hitPoints", "lots"); }},
        {"Sub-grid overrides Brick hitPoints at (1, 0) with \"3\" (a whole number from 0 to 2): 1",
         [](Level& level) { SetTileOverride(level, "hitPoints", "3"); }},
        {"Sub-grid overrides Brick objectiveValue at (1, 0) with \"\" (a whole number from 0 to 2147483647): 1",
         [](Level& level) { SetTileOverride(level, "objectiveValue", ""); }},
        {"Sub-grid overrides Brick objectiveValue at (1, 0) with \"-1\" (a whole number from 0 to 2147483647): 1",
         [](Level& level) { SetTileOverride(level, "objectiveValue", "-1"); }},
        // The board would fail as it lays out a consumer whose bites are not numbers.
        {"", [](Level& level) { SetOverride(level, ComponentType::Consumer, "damageRandomPercentage", "0, 15,100"); }},
        {"Sub-grid overrides Consumer damageRandomPercentage at (0, 0) with \"10,ten\" (whole numbers from 0 to 100, "
         "separated by commas): 1",
         [](Level& level) { SetOverride(level, ComponentType::Consumer, "damageRandomPercentage", "10,ten"); }},
        {"Sub-grid overrides Consumer damageRandomPercentage at (0, 0) with \"20,\" (whole numbers from 0 to 100, "
         "separated by commas): 1",
         [](Level& level) { SetOverride(level, ComponentType::Consumer, "damageRandomPercentage", "20,"); }},
        {"Sub-grid overrides Consumer damageRandomPercentage at (0, 0) with \"150\" (whole numbers from 0 to 100, "
         "separated by commas): 1",
         [](Level& level) { SetOverride(level, ComponentType::Consumer, "damageRandomPercentage", "150"); }},
        // The board would fail as it lays out an element whose setting names nothing of its kind.
        {"", [](Level& level) { SetOverride(level, ComponentType::ClearLineOnCollect, "effectDirection", "Both"); }},
        {"Sub-grid overrides ClearLineOnCollect effectDirection at (0, 0) with \"Sideways\", which the rules do not "
         "know: 1",
         [](Level& level) { SetOverride(level, ComponentType::ClearLineOnCollect, "effectDirection", "Sideways"); }},
        {"Sub-grid overrides Path endTileType at (0, 0) with \"Dust\", which the rules do not know: 1",
         [](Level& level) { SetOverride(level, ComponentType::Path, "endTileType", "Dust"); }},
    };
    for (const auto& [error, change] : cases) {
        // Parsed anew for each case, since change edits the level in place.
        auto level = FromJson<Level>(LEVEL);
        change(level);
        EXPECT_EQ(ValidationError(level), error);
    }
}

// The first tile of the list heads the chain and the next one is its child, here the red
// Placeholder with 2 hit points.
TEST(GroupedTileType, KeepsItsStackBetweenChainAndList) {
    CompositeGroupedTileType stack(TileType::MatchablePurple);
    stack.tiles.emplace_back(TileType::Placeholder, MatchGroup::Red, 2);
    const GroupedTileType chain = *stack.BuildHierarchy();
    EXPECT_EQ(CompositeGroupedTileType(chain), stack);
    EXPECT_EQ(stack.ToString(), "MatchablePurple1hp + PlaceholderRed2hp");
    EXPECT_EQ(chain.child->CompositeTileTypeId(), 628);
    // With false the id is not worked out and stays at -1.
    EXPECT_EQ(stack.BuildHierarchy(false)->CompositeTileTypeId(), -1);

    // The id depends on what the tile sits in: the same placeholder has 628 as a child and 224
    // once a copy of it is recomputed on its own. The id on spawn keeps the earlier value, so
    // recomputing must not touch it.
    GroupedTileType unframed = *chain.child;
    unframed.RecomputeCompositeTileTypeId();
    EXPECT_EQ(unframed.CompositeTileTypeId(), 224);
    EXPECT_EQ(unframed.CompositeTileTypeIdOnSpawn(), 628);
}

TEST(Objective, MapsToWhatItCountsAndBack) {
    // The loop takes its types from the enum, so a new objective type is covered without a change
    // here and fails until it is mapped.
    for (const ObjectiveType type : AllValues<ObjectiveType>()) {
        if (type == ObjectiveType::None || type == ObjectiveType::Score || type == ObjectiveType::Water) continue;
        const ObjectiveType byTile = Objective::ObjectiveFromTile(Objective::TileFromObjective(type));
        const ObjectiveType byLayer = Objective::ObjectiveFromLayer(Objective::LayerFromObjective(type));
        // Two bools differ only when exactly one is true, so a type must come back through its
        // tile or its layer, but not through both or neither.
        EXPECT_NE(byTile == type, byLayer == type) << NameOf(type);
    }
    // By tile, Water goes one way: it maps to WaterDrain, but WaterDrain maps to None.
    EXPECT_EQ(Objective::TileFromObjective(ObjectiveType::Water), TileType::WaterDrain);
    EXPECT_EQ(Objective::ObjectiveFromTile(TileType::WaterDrain), ObjectiveType::None);
    // What has no counterpart gives None in either direction and does not throw.
    EXPECT_EQ(Objective::ObjectiveFromMatchGroup(MatchGroup::Cyan), ObjectiveType::None);
    EXPECT_EQ(Objective::MatchGroupFromObjective(ObjectiveType::CascadingBox), MatchGroup::None);
}

TEST(ConveyorBelt, CompletesItsFlow) {
    auto belt = FromJson<ConveyorBelt>(R"({
        "flowTiles": [{"x": 1, "y": 0, "outX": 2, "outY": 0}, {"x": 2, "y": 0}, {"x": 2, "y": 1}],
        "warpOut": {"enabled": true, "point": {"x": 2, "y": 2}}})");
    // Fills in the ends that the file leaves out. The first tile gets the entry (0, 0), straight
    // across from its exit (2, 0); each later one is entered from the tile before it. A missing
    // exit becomes the next tile or, for the last one, the warp-out point (2, 2).
    belt.BuildFlow();
    using testing::FieldsAre;
    // The fields are x, y, inX, inY, outX and outY, in this order.
    EXPECT_THAT(belt.flowTiles, testing::ElementsAre(FieldsAre(1, 0, 0, 0, 2, 0), FieldsAre(2, 0, 1, 0, 2, 1),
                                                     FieldsAre(2, 1, 2, 0, 2, 2)));

    // The last tile, (2, 1), is entered from (2, 0), so this point would send the belt back where
    // it came from. The exit found by the first call must not hide that.
    belt.warpOut->point = {2, 0};
    EXPECT_THROW(belt.BuildFlow(), RulesError);
}

TEST(DynamicTunerConfiguration, CountsAPurchaseOnlyWhileItIsRecent) {
    const auto config = FromJson<DynamicTunerConfiguration>(R"({"rules": [
        {"trigger": "Purchase", "durationMinutes": 30, "levelRange": {"min": 5, "max": 9}}]})");
    // The range is compared with sagaProgress + 1, and both of its ends count: 4 gives 5 and 8
    // gives 9, which are in, while 3 and 9 give 4 and 10, which are out. The duration includes its
    // last minute, so 30 is active and 31 is not, and a negative time never is.
    const struct {
        int minutes;
        int sagaProgress;
        bool isActive;
    } cases[] = {{0, 4, true}, {30, 8, true}, {31, 4, false}, {-1, 4, false}, {0, 3, false}, {0, 9, false}};
    for (const auto& [minutes, sagaProgress, isActive] : cases) {
        const DynamicTunerState state =
            config.GetState({.minutesSinceLastPurchase = minutes, .sagaProgress = sagaProgress}, {});
        EXPECT_EQ(config.rules[0].IsActive(state), isActive) << minutes << " " << sagaProgress;
    }
}

}  // namespace
}  // namespace quillby
