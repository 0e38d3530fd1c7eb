/*
 * Takes levels through the editor's whole cycle of loading, checking, applying and saving, and
 * compares the outcome with what the game itself reads and plays. LoadFromLevelConfig spreads
 * levelConfig over the editable config, grid and subGrids; ApplyToLevelConfig gathers them again
 * and writes temp files, from which another instance can wake. CleanLevelConfig then gives the
 * level to save. The level being tested is static, shared by all instances, so the order of the
 * Wake calls matters. Tests of refused levels hold the editor to the simulator's exact error text.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "shared/config/board/level_file.h"
#include "shared/rules/gamelogic.h"
#include "tests/sim/shipped_levels.h"
#include "tools/editor/level_editor_level_data.h"
#include "tools/sim/simulator.h"

namespace quillby::test {
namespace {

using editor::LevelEditorLevelData;
using WarpDirection = editor::LevelEditorConveyor::WarpDirection;

// Configures the shipped rules for level 1 with seed 1 just to get at the static configuration,
// the one part that the editor is given here.
editor::LevelEditorRules Rules() {
    return {.configuration = ShippedRules().Configure(ShippedLevel(1), 1).staticConfiguration};
}

// Plays a level to its end with the shipped bot. The round trip test relies on the same level and
// seed giving the same result, so the seed must reach the game by way of Configure.
rules::GameResult Play(std::shared_ptr<const LevelConfiguration> level, int seed) {
    rules::Gamelogic game(ShippedRules().Configure(std::move(level), seed));
    sim::StartLevel(game);
    sim::PlayToEnd(game, ShippedRules().Bot());
    return rules::GameResult::From(game);
}

// What the editor saves, read back as the game reads a level file.
std::shared_ptr<const LevelConfiguration> SavedThroughEditor(const LevelConfiguration& original,
                                                             const TemporaryFolder& temp) {
    // The order matters: the level is set first, loading fills the editable parts from it, and
    // applying writes them back before the level is cleaned. Skipping the load would write back a
    // level made of empty parts. The false passed to CleanLevelConfig keeps the revision as it
    // was.
    LevelEditorLevelData data(Rules(), temp.Path());
    data.levelConfig = original;
    data.filePath = original.name;
    data.LoadFromLevelConfig();
    data.Validate();
    data.ApplyToLevelConfig();
    return ShippedRules().ParseLevel(ToJson(data.CleanLevelConfig(false)), original.name);
}

class ShippedLevelInEditor : public testing::TestWithParam<std::string> {};

// Compares played games and not files, so the saved text may differ from the shipped one as long
// as each of the twenty seeds ends in the same result.
TEST_P(ShippedLevelInEditor, SavesBackToTheSameGame) {
    const TemporaryFolder temp;
    const auto original = ShippedRules().ReadLevel(ShippedLevelFolder() / (GetParam() + ".json"));
    const auto saved = SavedThroughEditor(*original, temp);
    for (int seed = 1; seed <= 20; ++seed) {
        const rules::GameResult played = Play(original, seed);
        const rules::GameResult replayed = Play(saved, seed);
        EXPECT_EQ(ToJson(replayed), ToJson(played)) << original->name << ", seed " << seed;
    }
}

// The suite has no prefix, and each case is named after its level. GoogleTest takes only letters,
// digits and underscores in such names and wants them unique, which binds the names of the shipped
// levels too.
INSTANTIATE_TEST_SUITE_P(, ShippedLevelInEditor, testing::ValuesIn(ShippedLevelNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return "Level" + info.param; });

// What the simulator says of a level's text, which the editor must say in the same words.
std::string SimulatorErrorOf(const std::string& text, const std::string& name) {
    try {
        ShippedRules().ParseLevel(text, name);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    // Empty when the text was accepted. Callers check that the error starts with the file's name,
    // so an accepted level fails there and is not compared with nothing.
    return {};
}

// Sets the tiles only. The list exists even when no types are given, while the layers and the
// other optional parts stay unset.
LevelEditorLevelData::GridLayout Layout(std::vector<TileType> tiles) {
    LevelEditorLevelData::GridLayout layout;
    layout.tiles.emplace();
    for (const TileType type : tiles) layout.tiles->emplace_back(type);
    return layout;
}

TEST(LevelEditorLevelData, KeepsTheLevelWhenThereIsNoTempFileToRestore) {
    const TemporaryFolder temp;
    // Points at a folder below the temporary one that nothing has created, so there is no file to
    // restore from.
    LevelEditorLevelData data(Rules(), temp / "empty");
    data.levelConfig = *ShippedLevel(3);
    // Changes a setting of the copy, so that the check at the end can tell the open level was kept
    // and not merely read from the start again.
    data.levelConfig->difficultyLabel = 2;
    data.LoadFromLevelConfig();

    data.RestoreTempFile();
    data.ApplyToLevelConfig();
    ASSERT_TRUE(data.levelConfig);
    EXPECT_EQ(data.levelConfig->difficultyLabel, 2);
    EXPECT_EQ(data.subGrids.size(), ShippedLevel(3)->subGrids.size());
}

// Three instances share one folder and play the parts of the editor before, during and after a
// test play. The first writes its state when it applies; the second wakes with true, which sets
// the static level to test; the third wakes with false, which clears it and brings the edited
// state back. The edited moves appear as turns in the level: 7 in both.
TEST(LevelEditorLevelData, TakesBackTheLevelOfAPlay) {
    const TemporaryFolder temp;
    LevelEditorLevelData editing(Rules(), temp.Path());
    editing.levelConfig = *ShippedLevel(5);
    editing.filePath = "levels/005.json";
    editing.LoadFromLevelConfig();
    editing.config.moves = 7;
    editing.preGameBoosters = {true, false, true};
    editing.ApplyToLevelConfig();

    LevelEditorLevelData playing(Rules(), temp.Path());
    playing.Wake(true);
    ASSERT_TRUE(LevelEditorLevelData::ConfigurationToTest());
    EXPECT_EQ(LevelEditorLevelData::ConfigurationToTest()->turns, 7);
    EXPECT_EQ(playing.preGameBoosters, (std::vector<bool>{true, false, true}));

    LevelEditorLevelData back(Rules(), temp.Path());
    back.Wake(false);
    EXPECT_FALSE(LevelEditorLevelData::ConfigurationToTest());
    EXPECT_EQ(back.filePath, "levels/005.json");
    EXPECT_EQ(back.config.moves, 7);
    // The game knows a level by its name; neither the editor nor a test play may replace it by the file's path.
    EXPECT_EQ(editing.CleanLevelConfig(false).name, ShippedLevel(5)->name);
    EXPECT_EQ(back.CleanLevelConfig(false).name, ShippedLevel(5)->name);
}

// A write of the handed-over files that fails halfway, on a full disk, leaves the ones before it for the next wake.
TEST(LevelEditorLevelData, KeepsItsTempFilesWholeThroughAFailedWrite) {
    const TemporaryFolder temp;
    LevelEditorLevelData editing(Rules(), temp.Path());
    editing.levelConfig = *ShippedLevel(5);
    editing.LoadFromLevelConfig();
    editing.preGameBoosters = {true, false, true};
    editing.ApplyToLevelConfig();
    // Differs from the flags already written in all three places, so the flags read later show
    // which of the two writes they came from.
    editing.preGameBoosters = {false, true, false};
    {
        // Fails only the write step, and only for names that begin with "level.boosters", so that
        // other files of the same pass are still written. The fault lasts as long as this object,
        // and the block ends it before the next instance wakes.
        const FileFaults fullDisk([](FileFaults::Step step, const Path& path) {
            return step == FileFaults::Step::Write && path.filename().string().starts_with("level.boosters");
        });
        EXPECT_THROW(editing.ApplyToLevelConfig(), FileError);
    }

    // A new instance can know the flags only from the files, which have to hold the earlier,
    // complete set.
    LevelEditorLevelData woken(Rules(), temp.Path());
    EXPECT_NO_THROW(woken.Wake(false));
    EXPECT_EQ(woken.preGameBoosters, (std::vector<bool>{true, false, true}));
}

// The editor reads a level file as the simulator does, with its errors; and a level that names what its tables lack
// changes nothing of what is open.
// A level being made may have no goals yet: the editor opens it again, and only a play of it is refused.
TEST(LevelEditorLevelData, OpensALevelWithoutGoalsForEditingButNotForPlay) {
    // The same text is read twice under the same name, and only the last argument differs. Leaving
    // it out means reading for play, where the missing goals are an error that begins with the
    // file's name.
    LevelConfiguration unfinished = *ShippedLevel(1);
    unfinished.objectives.clear();
    const std::string text = ToJson(unfinished);
    EXPECT_NO_THROW(ReadLevelFile(text, "unfinished.json", Rules().configuration->tiles, LevelUse::Edit));
    EXPECT_THAT([&] { ReadLevelFile(text, "unfinished.json", Rules().configuration->tiles); },
                testing::ThrowsMessage<std::runtime_error>("unfinished.json: Missing objectives"));
}

// Each case damages a fresh copy of a shipped level and is refused in three places: by the
// simulator, by the level reader for play and for editing, and by the editor's own load. The first
// two must agree word for word.
TEST(LevelEditorLevelData, RefusesALevelThatCannotBePlayedAndKeepsWhatIsOpen) {
    const struct {
        const char* what;
        void (*change)(LevelConfiguration&);
    } cases[] = {
        {"a layer index out of range", [](LevelConfiguration& level) { level.subGrids[0].grid.layerStacks[3] = {7}; }},
        {"a tile index of 999", [](LevelConfiguration& level) { level.subGrids[0].grid.tiles[5] = 999; }},
        {"a tile index of -1", [](LevelConfiguration& level) { level.subGrids[0].grid.tiles[5] = -1; }},
        {"a cascade index out of range", [](LevelConfiguration& level) { level.subGrids[0].cascade = {99}; }},
        {"the widest board", [](LevelConfiguration& level) { level.width = 2147483647; }},
        {"a board of 200 x 200",
         [](LevelConfiguration& level) {
             // The tile and layer lists are made to fit the new size of 40,000 cells, so the
             // refusal is for the size of the board and not for lists that are too short.
             level.width = level.height = 200;
             level.subGrids[0].grid.tiles.assign(200 * 200, 1);
             level.subGrids[0].grid.layerStacks.assign(200 * 200, {});
         }},
    };
    const TemporaryFolder temp;
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        LevelConfiguration damaged = *ShippedLevel(1);
        change(damaged);
        const std::string text = ToJson(damaged);
        const std::string simulatorError = SimulatorErrorOf(text, "damaged.json");
        ASSERT_THAT(simulatorError, testing::StartsWith("damaged.json: "));
        EXPECT_THAT([&] { ReadLevelFile(text, "damaged.json", Rules().configuration->tiles); },
                    testing::ThrowsMessage<std::runtime_error>(simulatorError));
        EXPECT_THAT([&] { ReadLevelFile(text, "damaged.json", Rules().configuration->tiles, LevelUse::Edit); },
                    testing::ThrowsMessage<std::runtime_error>(simulatorError));

        LevelEditorLevelData data(Rules(), temp.Path());
        data.levelConfig = *ShippedLevel(3);
        data.LoadFromLevelConfig();
        // A copy, not a reference, so that a load which changed the tiles before it failed would
        // be noticed.
        const std::vector<CompositeGroupedTileType> open = *data.subGrids.front().grid->tiles;
        // The cases that enlarge the width end here, with their refusal by the reader; the others
        // go on to the load.
        if (damaged.width > 24) continue;
        data.levelConfig = damaged;
        // A failed load leaves the grid size and the boards as they were. The check covers those
        // parts only, since levelConfig has already been replaced by the damaged level.
        EXPECT_THROW(data.LoadFromLevelConfig(), std::runtime_error);
        EXPECT_EQ(data.grid.width, ShippedLevel(3)->width);
        EXPECT_TRUE(*data.subGrids.front().grid->tiles == open);
    }
}

// Whatever the simulator would not play, the editor does not open either, and says so in the same words; only a
// level without goals is let through (above).
TEST(LevelEditorLevelData, RefusesToOpenALevelThatCannotBePlayed) {
    // Every cell of the board holds this.
    const auto fill = [](LevelConfiguration& level, TileType type) {
        // Looks for an entry of the tile table whose first tile has this type, and appends one if
        // there is none. In a table of five entries a new one gets index 5, and every cell is then
        // set to 5. The result of insert is taken over because inserting may invalidate the old
        // iterator.
        auto found = std::ranges::find(level.tileTypes, type,
                                       [](const CompositeGroupedTileType& stack) { return stack.tiles.front().type; });
        if (found == level.tileTypes.end()) found = level.tileTypes.insert(found, CompositeGroupedTileType(type));
        const int index = static_cast<int>(found - level.tileTypes.begin());
        level.subGrids[0].grid.tiles.assign(level.subGrids[0].grid.tiles.size(), index);
    };
    const struct {
        const char* what;
        std::function<void(LevelConfiguration&)> change;
    } cases[] = {
        {"a spawner group of 99", [](LevelConfiguration& level) { level.subGrids[0].grid.spawners[0] = 99; }},
        {"a target of -1", [](LevelConfiguration& level) { level.objectives[0].target = -1; }},
        {"nothing but None", [&](LevelConfiguration& level) { fill(level, TileType::None); }},
        {"a board of 1 x 1",
         [](LevelConfiguration& level) {
             // Board, visible height and lists all shrink together, so nothing but the size of one
             // cell is left to object to.
             level.width = level.height = level.visibleHeight = 1;
             level.subGrids[0] = {.grid = {.spawners = {-1}, .tiles = {1}}};
         }},
        {"no chance to draw a tile",
         [](LevelConfiguration& level) {
             // The entries stay in the group, so it is not empty, but their chances add up to zero
             // and nothing can be drawn.
             for (AllowedNewTile& entry : level.tileGroups->front().tiles) entry.probability = 0;
         }},
        {"boxes only", [&](LevelConfiguration& level) { fill(level, TileType::CascadingBox); }},
        {"an empty tile group", [](LevelConfiguration& level) { level.tileGroups->emplace_back(); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        LevelConfiguration unplayable = *ShippedLevel(1);
        change(unplayable);
        const std::string text = ToJson(unplayable);
        const std::string simulatorError = SimulatorErrorOf(text, "unplayable.json");
        // Stops a case that the simulator accepts, since its error would be empty and there would
        // be nothing to compare.
        ASSERT_THAT(simulatorError, testing::StartsWith("unplayable.json: "));
        EXPECT_THAT([&] { ReadLevelFile(text, "unplayable.json", Rules().configuration->tiles, LevelUse::Edit); },
                    testing::ThrowsMessage<std::runtime_error>(simulatorError));
    }
}

// The table starts with None at 0 and grows in the order in which types are met: red becomes 1 and
// blue 2 on the first board. The second board reuses them, giving 2, 1, and so does its cascade,
// giving 1. Applying keeps the boards in the order given.
TEST(LevelEditorLevelData, BuildsOneTileTableForAllBoards) {
    const TemporaryFolder temp;
    LevelEditorLevelData data(Rules(), temp.Path());
    data.grid = {.width = 2, .height = 1};
    data.subGrids = {{.number = 2, .grid = Layout({TileType::MatchableRed, TileType::MatchableBlue})},
                     {.number = 1, .grid = Layout({TileType::MatchableBlue, TileType::MatchableRed})}};
    data.subGrids[1].cascade = {CompositeGroupedTileType(TileType::MatchableRed)};
    data.ApplyToLevelConfig();

    const LevelConfiguration& level = *data.levelConfig;
    ASSERT_EQ(level.tileTypes.size(), 3);
    EXPECT_EQ(level.tileTypes[0], CompositeGroupedTileType(TileType::None));
    EXPECT_EQ(level.subGrids[0].grid.tiles, (std::vector{1, 2}));
    EXPECT_EQ(level.subGrids[1].grid.tiles, (std::vector{2, 1}));
    EXPECT_EQ(level.subGrids[1].cascade, (std::vector{1}));
    EXPECT_TRUE(level.subGrids[0].grid.layerStacks.empty());

    // Loading sorts the boards by number, so the board numbered 1, which was second, now comes
    // first with its blue tile.
    data.LoadFromLevelConfig();
    EXPECT_EQ(data.subGrids[0].number, 1);
    EXPECT_EQ((*data.subGrids[0].grid->tiles)[0], CompositeGroupedTileType(TileType::MatchableBlue));
}

// A threshold of 0 leaves the whole boost out, even with an amount of 5, and a booster without
// points is left out too. The amount stays in the editable config, so raising the threshold to 4
// brings the boost back with the same 5.
TEST(LevelEditorLevelData, SavesSettingsAbsentWhereTheyAreEmpty) {
    const TemporaryFolder temp;
    LevelEditorLevelData data(Rules(), temp.Path());
    data.config.boostThreshold = 0;
    data.config.boostAmount = 5;
    data.config.preGameBoosterPlacement = {{.id = "bomb"}, {.id = "cross", .points = {3}}};
    data.ApplyToLevelConfig();
    EXPECT_FALSE(data.levelConfig->objectiveBoost);
    ASSERT_EQ(data.levelConfig->preGameBoosterPlacement.size(), 1);
    EXPECT_EQ(data.levelConfig->preGameBoosterPlacement[0].id, "cross");

    data.config.boostThreshold = 4;
    data.ApplyToLevelConfig();
    ASSERT_TRUE(data.levelConfig->objectiveBoost);
    EXPECT_EQ(data.levelConfig->objectiveBoost->amount, 5);
}

TEST(LevelEditorLevelData, ConvertsBeltWarpsBothWays) {
    using FlowTile = ConveyorBelt::FlowTile;
    // Each tile gives its own cell, then the cell it is fed from, then the cell it leads to: a
    // belt running up column 2 from y 0 to y 2. Saving keeps only the points beyond both ends, (2,
    // -1) and (2, 3); links between tiles of the belt become -1, -1.
    const std::vector<FlowTile> flow = {{2, 0, 2, -1, 2, 1}, {2, 1, 2, 0, 2, 2}, {2, 2, 2, 1, 2, 3}};
    const std::vector<FlowTile> saved = LevelEditorLevelData::SaveFlowTiles(flow);
    EXPECT_EQ(ToJson(saved),
              ToJson(std::vector<FlowTile>{{2, 0, 2, -1, -1, -1}, {2, 1, -1, -1, -1, -1}, {2, 2, -1, -1, 2, 3}}));

    const struct {
        WarpDirection direction;
        std::optional<Point> point;
    } cases[] = {{WarpDirection::None, std::nullopt},
                 {WarpDirection::Left, Point{1, 2}},
                 {WarpDirection::Right, Point{3, 2}},
                 {WarpDirection::Above, Point{2, 3}},
                 {WarpDirection::Below, Point{2, 1}}};
    // Checks both directions of the conversion against the last tile, (2, 2). Above is (2, 3), as
    // y grows upwards, and no direction gives no warp at all.
    for (const auto& [direction, point] : cases) {
        const std::optional<ConveyorBelt::Warp> warp = LevelEditorLevelData::GetWarpValue(flow[2], direction);
        EXPECT_EQ(warp ? std::optional(warp->point) : std::nullopt, point);
        EXPECT_EQ(LevelEditorLevelData::GetWarpDirection(flow[2], warp), direction);
    }
    // The point lies right above the tile, but a warp that is switched off still reads as None.
    EXPECT_EQ(LevelEditorLevelData::GetWarpDirection(flow[2], ConveyorBelt::Warp{false, {2, 3}}), WarpDirection::None);
}

// The message names a board by its number, here 4, and not by its position in the list. The loose
// bulb is at index 2 of a board two wide, so it is reported at 0, 1. The first board's bulb shares
// its cell with bubble wrap and is accepted.
TEST(LevelEditorLevelData, RefusesALevelThatMayNotBeSaved) {
    LevelEditorLevelData data(Rules(), {});
    data.grid = {.width = 2, .height = 2};
    LevelEditorLevelData::GridLayout framed = Layout({TileType::None, TileType::None, TileType::None, TileType::None});
    (*framed.tiles)[3].tiles = {GroupedTileType(TileType::BubbleWrap), GroupedTileType(TileType::LightBulb)};
    data.subGrids = {{.number = 1, .grid = framed},
                     {.number = 4, .grid = Layout({TileType::None, TileType::None, TileType::LightBulb})}};
    EXPECT_THAT([&] { data.Validate(); },
                testing::ThrowsMessage<std::runtime_error>("Light bulb not in bubble wrap in grid 4 at 0, 1"));

    // Removes the board at fault, so that the next refusal comes from the spawner groups.
    data.subGrids.pop_back();
    // Two tile groups make 0 and 1 the valid indices. The second spawner group names 2, one past
    // the end, and later -1; the message counts spawner groups from one. Once that entry is
    // removed, the rest passes.
    data.config.tileGroups = std::vector<RandomTileGroup>(2);
    data.config.spawnerGroups = {{.tileGroups = {{.group = 1}}}, {.tileGroups = {{.group = 0}, {.group = 2}}}};
    EXPECT_THAT([&] { data.Validate(); },
                testing::ThrowsMessage<std::runtime_error>("Invalid tile group in spawner group #2"));
    (*data.config.spawnerGroups)[1].tileGroups[1].group = -1;
    EXPECT_THAT([&] { data.Validate(); },
                testing::ThrowsMessage<std::runtime_error>("Invalid tile group in spawner group #2"));
    (*data.config.spawnerGroups)[1].tileGroups.pop_back();
    EXPECT_NO_THROW(data.Validate());
}

// A red tile coloured red has its group reset to None, as the type already says it. A random tile
// has no colour of its own that would imply blue, so its group must stay or the choice would be
// lost.
TEST(LevelEditorLevelData, StoresAColourOnlyWhereItDiffersFromTheType) {
    const StaticConfiguration& rules = *Rules().configuration;
    LevelEditorLevelData::GridLayout layout = Layout({});
    layout.tiles->push_back(CompositeGroupedTileType(TileType::MatchableRed, MatchGroup::Red));
    layout.tiles->push_back(CompositeGroupedTileType(TileType::MatchableRandom, MatchGroup::Blue));
    LevelEditorLevelData::CleanLayout(layout, rules);
    EXPECT_EQ((*layout.tiles)[0].tiles[0].group, MatchGroup::None);
    EXPECT_EQ((*layout.tiles)[1].tiles[0].group, MatchGroup::Blue);
}

// Raising the count changes the open level and the editable config alike, from 7 to 8, so that a
// later apply does not write an older number back.
TEST(LevelEditorLevelData, CountsARevisionOnlyWhenAsked) {
    LevelEditorLevelData data(Rules(), {});
    data.levelConfig.emplace().revision = 7;
    data.CleanLevelConfig(false);
    EXPECT_EQ(data.levelConfig->revision, 7);
    data.CleanLevelConfig(true);
    EXPECT_EQ(data.levelConfig->revision, 8);
    EXPECT_EQ(data.config.revision, 8);
}

}  // namespace
}  // namespace quillby::test
