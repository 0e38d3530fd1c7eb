/*
 * Plays tiny boards to check what damage does to tiles, layers and boosters, and when the damaged
 * objects leave. Board texts list the top row first while y counts from the bottom, so the last
 * row is y = 0. Some tests play a move or a hammer and look at the settled board; others call
 * Control() directly to see the state between the damage and the pass that disposes of objects.
 */
#include <gmock/gmock.h>

#include "shared/board/boosters/booster_component.h"
#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;
using namespace testing;

TEST(Damage, AMatchHitsEachNeighbourOnceUnlessALayerShieldsIt) {
    TestGame game(TestLevel("RRGR/xx=x", {{'x', WithHp(TileType::CaseFile, 3)}}).Layers("..../.n..").NoRefill());
    // The reds line up at x 0 to 2 of the top row. Below them, the tile at x 0 loses a point,
    // while at x 1 the net takes the hit and disappears. The tile at x 3 lies under no matched
    // cell.
    game.Swap({3, 1}, {2, 1});
    EXPECT_EQ(game.TileAt({0, 0})->HitPoints(), 2);
    EXPECT_EQ(game.TileAt({1, 0})->HitPoints(), 3);
    EXPECT_EQ(game.LayerMap(LayerType::Net1HP), "..../....");
    EXPECT_EQ(game.TileAt({3, 0})->HitPoints(), 3);
}

TEST(Damage, ALargeTileTakesAHitForEachCellUnlessItsKindSaysOnce) {
    for (const auto& [type, hitPointsLeft] : {std::pair(TileType::Pie, 3), std::pair(TileType::Bookshelf, 4)}) {
        TestGame game(TestLevel("RRGR/x+==/++==", {{'x', WithHp(type, 5)}}).NoRefill());
        // The match lies above two cells of the 2x2 tile: the pie takes two hits, 5 to 3, and the
        // bookshelf one, 5 to 4.
        game.Swap({3, 2}, {2, 2});
        EXPECT_EQ(game.TileAt({0, 1})->HitPoints(), hitPointsLeft) << NameOf(type);
    }
}

TEST(Damage, ALargeTileLeavesAllItsCells) {
    TestGame game(TestLevel("x+/++", {{'x', TileType::Bookshelf}}).NoRefill());
    game.Hammer({1, 0});
    EXPECT_EQ(game.Board(), "../..");
    EXPECT_EQ(game.reports.Count("TileCollected"), 1);
    // The tile is collected once but disposed of once for each of its four cells.
    EXPECT_EQ(game.reports.Count("GridObjectDisposed"), 4);
}

TEST(Damage, AMatchedTileWithTwoHitPointsStays) {
    TestGame game(TestLevel("xRGR", {{'x', Framed(TileType::Chain, TileType::MatchableRed, 2)}}).NoRefill());
    // The framed red completes the match with the two others, yet only loses one of its two points
    // and keeps its place.
    game.Swap({3, 0}, {2, 0});
    EXPECT_EQ(game.Board(), "x..G");
    EXPECT_EQ(game.TileAt({0, 0})->HitPoints(), 1);
}

TEST(Damage, DelayedObjectsGoWithTheNextDisposalPass) {
    TestLevel level = TestLevel("RG").Layers(".d").NoRefill();
    level.EditTile(TileType::MatchableRed).delayedCollect = true;
    level.EditLayer(LayerType::Dust).delayedCollect = true;
    TestGame game(level);
    game.reports.Clear();
    game.Control().DamageTile(game.TileAt({0, 0}), true, -1);
    game.Control().DamageLayer(game.Grid().Get(1, 0)->TopLayer(), true, -1);
    // A delayed layer reports its collection at once, a delayed tile only when it is disposed of.
    // Both are still on the board here.
    EXPECT_THAT(game.reports.Order({"TileCollected", "LayerCollected"}), ElementsAre("LayerCollected"));
    EXPECT_EQ(game.Board() + game.LayerMap(LayerType::Dust), "RG.x");

    game.Control().DisposeObjects();
    EXPECT_THAT(game.reports.Order({"TileCollected", "LayerCollected"}),
                ElementsAre("LayerCollected", "TileCollected"));
    EXPECT_EQ(game.Board() + game.LayerMap(LayerType::Dust), ".G..");
}

TEST(Damage, DestroyedBoostersWaitProtectedAndFireInTheirOrder) {
    TestGame game(TestLevel("|||").NoRefill());
    // The tile at x 2 is destroyed twice but must fire once. Ids count from 1 at the left, so the
    // order 2, 0, 1 shows up below as 3, 1, 2.
    for (int x : {2, 0, 1, 2}) game.Control().DestroyTile(game.TileAt({x, 0}), true);
    EXPECT_FALSE(game.Control().DamageTile(game.TileAt({0, 0}), true, -1));
    EXPECT_EQ(game.Board(), "|||");

    game.Control().TriggerQueuedBoosters();
    EXPECT_THAT(game.reports.Of("TileCollected"), ElementsAre(StartsWith("3 "), StartsWith("1 "), StartsWith("2 ")));
}

TEST(Damage, ABoosterThatCountsDownWaitsForItsCascades) {
    TestGame game(TestLevel("-R").NoRefill());
    game.TileAt({0, 0})->GetBoosterComponent()->triggerCascadeCountdown = 2;
    game.Hammer({0, 0});
    // Had the countdown never run out, the booster and the red would still be here.
    EXPECT_EQ(game.Board(), "..");
}

TEST(Damage, AReplacedTileHearsNoMoreAndReleasesNothing) {
    TestGame game(
        TestLevel("bx/=G", {{'b', TileType::LightBulb}, {'x', Framed(TileType::Brick, TileType::MatchableRed)}})
            .Goal(ObjectiveType::LightBulb, 1)
            .NoRefill());
    GroupedTileType consumer(TileType::BlockConsumer);
    consumer.consumes = {{.type = ObjectiveType::Green, .target = 5}};
    for (int x : {0, 1}) game.Control().ReplaceTile(game.Grid().Get(x, 1));
    game.Control().TileCreated(game.Control().CreateTile(game.Grid().Get(0, 1), consumer), {0, 1});
    game.Control().ReplaceTile(game.Grid().Get(0, 1));

    // Taking the green would feed the replaced consumer if it were still listening.
    game.Hammer({1, 0});
    EXPECT_EQ(game.Board(), "../#.");
    EXPECT_EQ(game.reports.Count("TileConsumed"), 0);
    EXPECT_EQ(game.Progress(ObjectiveType::LightBulb), 0);
}

}  // namespace
}  // namespace quillby::test
