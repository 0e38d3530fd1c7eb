#include <gmock/gmock.h>

#include "tests/support/rules/fails_with.h"
#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;
using namespace testing;

constexpr char OPEN_BOARD[] = "??????/??????/??????/??????/??????/??????";

TEST(Filling, MarkersOfOneGroupShareAColourThatNoOtherGroupHas) {
    const auto marker = [](TileType type) { return GroupedTileType(type, 0); };
    const TileLegend legend = {{'1', marker(TileType::MatchableRandomGroup1)},
                               {'2', marker(TileType::MatchableRandomGroup2)},
                               {'x', std::vector{marker(TileType::Brick), marker(TileType::MatchableRandomGroup1)}}};
    for (int seed = 0; seed < 10; ++seed) {
        const TestGame game(TestLevel("121x", legend).Seed(seed));
        EXPECT_EQ(game.TileAt({0, 0})->Type(), game.TileAt({2, 0})->Type());
        EXPECT_EQ(game.TileAt({0, 0})->Type(), game.TileAt({3, 0})->Child()->type);
        EXPECT_NE(game.TileAt({0, 0})->Type(), game.TileAt({1, 0})->Type());
    }
    EXPECT_FAILS_WITH(TestGame(TestLevel("12", legend).Colours("R")),
                      "More random matchable groups than there are allowed new tiles in the tile group");
}

TEST(Filling, NonMatchingMarkersMakeNoMatchInTheOpenOrInAFrame) {
    const TileLegend legend = {{'n', TileType::MatchableRandomNonMatching},
                               {'x', Framed(TileType::Brick, TileType::MatchableRandomNonMatching)}};
    for (int seed = 0; seed < 10; ++seed) {
        const TestGame game(TestLevel("RRn*/####/RRx#", legend).Colours("RG").Seed(seed));
        EXPECT_EQ(game.TileAt({2, 2})->Type(), TileType::MatchableGreen);
        EXPECT_EQ(game.TileAt({2, 0})->Child()->type, TileType::MatchableGreen);
    }
}

TEST(Filling, ABoardThatNeverOffersAMoveIsLeftEmptyAndUncounted) {
    const TestGame game(TestLevel("??"));
    EXPECT_EQ(game.Board(), "..");
    EXPECT_EQ(game.reports.Count("GridObjectDisposed"), 20);
    for (const Cell* cell : game.Grid().Cells()) EXPECT_EQ(cell->Tile(), nullptr);
    for (int id = 1; id <= 20; ++id) EXPECT_EQ(game.Grid().GetTileById(id), nullptr);
    EXPECT_EQ(game.Control().GetTileCount(TileType::MatchableRed), 0);
}

TEST(Filling, LimitsHoldAtTheStartOnTheBoardAndOverTheLevel) {
    TestLevel level = TestLevel(OPEN_BOARD, {{'g', TileType::WineGlass1HP}})
                          .Colours("RGBPg")
                          .Turns(60)
                          .Goal(ObjectiveType::WineGlass1HP, 99);
    AllowedNewTile& glass = level.level.tileGroups->front().tiles.back();
    glass.initialMin = 3;
    glass.onGridLimit = 3;
    glass.totalLimit = 7;
    TestGame game(level);
    EXPECT_EQ(game.Grid().CountTiles(TileType::WineGlass1HP), 3);

    GameRandom random(1);
    while (!game.IsOver()) {
        game.PlayRandomMove(random);
        ASSERT_LE(game.Grid().CountTiles(TileType::WineGlass1HP), 3);
    }
    EXPECT_EQ(game.Progress(ObjectiveType::WineGlass1HP) + game.Grid().CountTiles(TileType::WineGlass1HP), 7);
}

TEST(Filling, SpawnersSitUnderSourcesAndOnTopAndShowTheirGenerators) {
    TestLevel level("s#/#R/RR/RR", {{'s', GroupedTileType(TileType::CascadeSource, 1)}});
    TileSpawnerGroup shown;
    shown.tiles.emplace_back(TileType::MatchableBlue, 1).showInGenerator = true;
    level.level.spawnerGroups->push_back(shown);
    const TestGame game(level);

    EXPECT_EQ(game.Grid().Get(0, 1)->SpawnerGroup(), 1);
    EXPECT_EQ(game.Grid().Get(0, 0)->SpawnerGroup(), 0);
    EXPECT_EQ(game.Grid().Get(1, 2)->SpawnerGroup(), 0);
    EXPECT_THAT(game.reports.Of("TileCreated"),
                testing::Contains(AllOf(HasSubstr("SpawnGroupGenerator"), HasSubstr(" 0,1 "))));
    EXPECT_EQ(game.Board(), "##/#R/RR/RR");
}

TEST(Filling, OverridesReachTheTileOfTheirCell) {
    TestLevel level("xx", {{'x', TileType::CaseFile}});
    level.Board().grid.tileOverrides = {{.x = 1, .y = 0, .fields = {{.name = "hitPoints", .value = "3"}}}};
    const TestGame game(level);
    EXPECT_EQ(game.TileAt({0, 0})->HitPoints(), 1);
    EXPECT_EQ(game.TileAt({1, 0})->HitPoints(), 3);
}

TestLevel WithBoosters(TestLevel level) {
    PreGameBoosterConfig pair;
    pair.id = "pair";
    pair.boosters = {TileType::BoosterBomb, TileType::BoosterLightning};
    pair.duration = 1.5;
    PreGameBoosterConfig either;
    either.id = "either";
    either.randomBoosterSets = {{TileType::BoosterButterfly, TileType::BoosterLineCleanerVertical}};
    either.butterflyMultiplier = 3;
    level.EditStatic().preGameBoosters = {pair, either};
    level.session.preGameBoosters = {{.id = "pair"}, {.id = "unknown"}, {.id = "either"}};
    return level;
}

TEST(PreGameBoosters, TakeTheCellsSetAsideAndOtherwiseRandomOnes) {
    TestLevel level = WithBoosters(TestLevel(OPEN_BOARD));
    level.level.preGameBoosterPlacement = {
        {.id = "genericPregameBoosterPlacement",
         .points = {0, 5},
         .primaryTileTypes = {TileType::BoosterLightning, TileType::BoosterButterfly},
         .secondaryTileTypes = {TileType::BoosterBomb},
         .orders = {}}};
    TestGame game(level);
    game.Start();
    EXPECT_THAT(game.reports.Of("PreGameBoosterCreated"), ElementsAre("pair 0", "either 1.5"));
    EXPECT_EQ(game.TileAt({0, 0})->Type(), TileType::BoosterBomb);
    EXPECT_EQ(game.TileAt({5, 0})->Type(), TileType::BoosterButterfly);
    EXPECT_EQ(game.Grid().CountTiles(TileType::BoosterLightning), 1);
    EXPECT_EQ(game.Control().ButterflyMultiplier(), 3);

    game.Start();
    EXPECT_THAT(game.reports.All(), IsEmpty());
}

TEST(PreGameBoosters, SpareATutorialsMoveAndGoalsThatCannotComeBack) {
    TestLevel level = WithBoosters(TestLevel("RRGRVBV").Goal(ObjectiveType::Violet, 9).NoRefill());
    ForcedMove move;
    move.fromX = 3;
    move.toX = 2;
    level.Board().forcedMoves = {{.moves = {move}}};
    level.session.preGameBoosters = {{.id = "either"}};
    TestGame game(level);
    game.Start();
    EXPECT_THAT(game.Board(), AnyOf("RRGRV%V", "RRGRV|V"));
}

TEST(PreGameBoosters, AreDroppedOnABoardWithoutRoomWhichFailsOnlyInAnalysis) {
    const TestLevel level = WithBoosters(TestLevel("Rx", {{'x', TileType::CaseFile}}).NoRefill());
    TestGame game(level);
    game.Start();
    EXPECT_EQ(game.Board(), "*x");

    TestGame analysed(level);
    analysed.logic.SetIsLevelAnalyzer(true);
    EXPECT_FAILS_WITH(analysed.Start(), "Could not find enough valid cells for pre-game boosters in level: test");
}

}  // namespace
}  // namespace quillby::test
