#include "shared/rules/finders/target_finder.h"
#include "tests/elements/element_test.h"

namespace quillby::test {
namespace {

using rules::AreaTargetType;
using rules::SearchParameters;

const TileLegend TILES = {
    {'f', TileType::CaseFile},    {'F', WithHp(TileType::CaseFile, 3)}, {'k', TileType::Brick},
    {'r', TileType::RescueItem},  {'e', TileType::ElevatingBalloon},    {'Z', WithHp(TileType::Bush, 2)},
    {'s', TileType::WaterSource}, {'d', TileType::WaterDrain}};

std::string Targets(const TestGame& game, int count, const SearchParameters& parameters = {},
                    const std::vector<std::optional<Point>>& preferred = {}) {
    GameRandom random(1);
    rules::TargetFinder& finder = game.Control().TargetFinder();
    finder.StartSearch(random, parameters);
    std::vector<rules::Cell*> excluded;
    std::vector<std::string> targets;
    for (int i = 0; i < count; ++i) {
        const rules::Cell* cell = finder.GetNextTarget(excluded, preferred);
        targets.push_back(cell ? fmt::format("{},{}", cell->X(), cell->Y()) : "none");
    }
    // The finder belongs to the game and outlives this call, so the search is closed before
    // another Targets on the same game starts the next.
    finder.ResetSearch();
    return Join(targets, " ");
}

TEST(Targeting, GoesFromObjectivesToBlocksToPlainTilesToBoosters) {
    TestGame game(Still("...../*RkFf", TILES).Goal(ObjectiveType::CaseFile, 2));
    EXPECT_EQ(Targets(game, 3), "4,0 3,0 2,0");
    EXPECT_EQ(Targets(game, 6), "4,0 3,0 2,0 1,0 0,0 0,0");
    // F has three hit points and so comes up three times; without multihits it is picked once.
    EXPECT_EQ(Targets(game, 5, {.allowMultihits = true}), "4,0 3,0 3,0 3,0 2,0");
    EXPECT_EQ(Targets(TestGame(Still("../..")), 1), "none");
}

TEST(Targeting, TakesObjectivesByOrderAndOpenOnesFirst) {
    TestLevel level = Still("...#./.f.#f/k..##", TILES).Goal(ObjectiveType::CaseFile, 2).Goal(ObjectiveType::Brick, 1);
    // Lower order goes first: case files lead until theirs becomes 2 against the brick's 1. Among
    // them 1,1 precedes 4,1, which sits behind # cells.
    level.level.objectives[1].order = 1;
    EXPECT_EQ(Targets(TestGame(level), 3, {.checkOpenness = true}), "1,1 4,1 0,0");
    level.level.objectives[0].order = 2;
    EXPECT_EQ(Targets(TestGame(level), 1, {.checkOpenness = true}), "0,0");
}

TEST(Targeting, PrefersCurrentTargetsOnlyAmongEquals) {
    TestGame game(Still("...../Rffff", TILES).Goal(ObjectiveType::CaseFile, 4));
    // 0,0 is a plain tile, so being preferred does not lift it above a case file; x,0 wins among
    // its equals.
    for (int x = 1; x < 5; ++x) EXPECT_EQ(Targets(game, 1, {}, {Point{0, 0}, Point{x, 0}}), fmt::format("{},0", x));
}

TEST(Targeting, ClearsTheWayOfWhatMustFallRiseOrFlow) {
    EXPECT_EQ(Targets(TestGame(Still("r./Rk/kB/G.", TILES).Goal(ObjectiveType::Rescue, 1)), 1), "0,1");
    EXPECT_EQ(Targets(TestGame(Still("R./k./ek", TILES).Goal(ObjectiveType::ElevatingBalloon, 1)), 1), "0,0");

    TestGame water(Still("s.d/...", TILES).Layers(".m./mmm").Goal(ObjectiveType::Water, 1));
    water.Start();
    EXPECT_EQ(Targets(water, 1), "1,1");
}

TEST(Targeting, ChoosesALargeTileOnceForEachHitPoint) {
    TestGame game(Still("Z+./++R", TILES));
    EXPECT_THAT(Targets(game, 3), testing::MatchesRegex("[01],[01] [01],[01] 2,0"));
}

TEST(Targeting, LandsABlastWhereItScoresMost) {
    TestGame game(Still("f..../ff.../f.kkk", TILES).Goal(ObjectiveType::CaseFile, 9));
    // Row 1 holds two case files, row 0 only one beside three bricks: objectives outweigh the
    // larger number of tiles.
    EXPECT_THAT(Targets(game, 1, {.areaTargetType = AreaTargetType::LineCleanerHz}), testing::EndsWith(",1"));
    EXPECT_THAT(Targets(game, 1, {.areaTargetType = AreaTargetType::LineCleanerVt}), testing::StartsWith("0,"));
    EXPECT_THAT(Targets(game, 1, {.areaTargetType = AreaTargetType::Bomb}), testing::StartsWith("2,"));
}

}  // namespace
}  // namespace quillby::test
