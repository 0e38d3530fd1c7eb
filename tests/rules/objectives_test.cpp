/*
 * Plays small boards and reads back what each objective has gained, what is reported and which
 * target it was given. Boards are written top row first while y counts up from 0 at the bottom, so
 * the first of three rows is y = 2. The first three tests start from fixed targets and act on the
 * running game; the last lets the level count its own target and reads it before any move.
 */
#include <gmock/gmock.h>

#include "shared/rules/end_conditions/end_condition_group.h"
#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;
using namespace testing;

TEST(Objectives, CountTilesLayersHitsAndScore) {
    TestGame game(TestLevel("RRGR/b+PO/++OB", {{'b', WithHp(TileType::Bookshelf, 6)}})
                      .Layers("dd../..../....")
                      .Goal(ObjectiveType::Red, 9)
                      .Goal(ObjectiveType::Dust, 1)
                      .Goal(ObjectiveType::Bookshelf, 6)
                      .Goal(ObjectiveType::Score, 10'000)
                      .NoRefill());
    game.Swap({3, 2}, {2, 2});
    EXPECT_EQ(game.Progress(ObjectiveType::Red), 3);
    // Progress may pass the target: both dusty cells lie in the match, so a goal of 1 reads 2.
    EXPECT_EQ(game.Progress(ObjectiveType::Dust), 2);
    // Two matched cells touch the 2x2 bookshelf, yet one match takes a single hit point.
    EXPECT_EQ(game.Progress(ObjectiveType::Bookshelf), 1);
    EXPECT_THAT(game.reports.Of("ScoreUpdated").back(), std::to_string(game.Progress(ObjectiveType::Score)));
    EXPECT_THAT(game.reports.Of("ObjectiveUpdated"), testing::Contains("Red 3 9"));
    // What is left, summed over the goals: 9 - 3 red, 0 for the overshot dust instead of 1 - 2 =
    // -1, 6 - 1 bookshelf, and the missing score.
    EXPECT_EQ(game.logic.CountObjectiveStatus(), 6 + 0 + 5 + 10'000 - game.Progress(ObjectiveType::Score));
}

TEST(Objectives, WithScoreObjectivesPointsCountSilentlyInPlaceOfTiles) {
    TestLevel level = TestLevel("RRGR").Goal(ObjectiveType::Red, 100).NoRefill();
    level.EditStatic().scoring.useScoreObjectives = true;
    TestGame game(level);
    game.Swap({3, 0}, {2, 0});
    EXPECT_EQ(game.Progress(ObjectiveType::Red), 60);
    EXPECT_EQ(game.reports.Count("ObjectiveUpdated"), 0);
}

TEST(Objectives, NewMudRaisesItsTargetExceptInLegacyPlay) {
    for (bool legacy : {false, true}) {
        TestLevel level = TestLevel("RG").Layers("m.").Goal(ObjectiveType::Mud, 1);
        level.legacy = legacy;
        TestGame game(level);
        game.Control().LayerCreated(game.Control().CreateLayer(game.Grid().Get(1, 0), LayerType::Mud), {1, 0}, true);
        EXPECT_EQ(game.logic.GetObjectiveStatus(ObjectiveType::Mud)->target, legacy ? 1 : 2);
    }
}

TEST(Objectives, TargetsAreCountedFromTheLevel) {
    const auto target = [](TestLevel level, ObjectiveType type, AutoCountType countType = AutoCountType::LevelFile) {
        level.level.objectives = {{.type = type, .autoCount = true, .autoCountType = countType}};
        return TestGame(level).logic.GetObjectiveStatus(type)->target;
    };
    const TileLegend legend = {{'x', Framed(TileType::Chain, TileType::MatchableRed)},
                               {'b', WithHp(TileType::Bookshelf, 5)},
                               {'c', TileType::Camera}};

    // Both boards count, and so does the red inside the chain: 2 + 2.
    EXPECT_EQ(target(TestLevel("RGx", legend).NextBoard("RRG"), ObjectiveType::Red), 4);
    EXPECT_EQ(target(TestLevel("RGx", legend).NextBoard("RRG"), ObjectiveType::Red, AutoCountType::Runtime), 2);
    // Hit points are counted, not the four cells that the tile covers.
    EXPECT_EQ(target(TestLevel("b+/++", legend), ObjectiveType::Bookshelf), 5);
    EXPECT_EQ(target(TestLevel("RGB").Layers("dD.", {{'D', {LayerType::DoubleDust}}}), ObjectiveType::Dust), 2);
    // Not the hole, nor the camera that never leaves, nor the cell that has its carpet.
    EXPECT_EQ(target(TestLevel("R#c/b+G/++.", legend).Layers("c../.../..."), ObjectiveType::Carpet), 6);

    TestLevel spawned("RGB");
    AllowedNewTile& red = spawned.level.tileGroups->front().tiles.front();
    red.initialMin = 3;
    // One red on the board plus the three that must be spawned.
    EXPECT_EQ(target(spawned, ObjectiveType::Red), 4);
    red.totalLimit = 10;
    // A total limit replaces that sum.
    EXPECT_EQ(target(spawned, ObjectiveType::Red), 10);
}

}  // namespace
}  // namespace quillby::test
