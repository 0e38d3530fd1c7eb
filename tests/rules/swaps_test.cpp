/*
 * Covers a swap from the question whether it is allowed, through the match and the booster it
 * leaves, to the previews, forced moves and reshuffles around it. Boards are written top row first
 * with y = 0 at the bottom, and tile ids count from 1 in that same reading order. Tests that call
 * Begin see the board before anything falls, so gaps stay where tiles were cleared; those that
 * call Swap or Hammer see it settled.
 */
#include <utility>

#include <gmock/gmock.h>

#include "shared/rules/finders/move_finder.h"
#include "tests/support/rules/fails_with.h"
#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;
using namespace testing;

TEST(Swaps, OnlyNeighboursThatMayMoveCanBeSwapped) {
    // The net lies on (2, 0), and the wall is the lower edge of (3, 1), so it also stops a swap
    // that comes from below.
    const TestGame game(TestLevel("RGx#/B.PO/GRBV", {{'x', TileType::CaseFile}})
                            .Layers("..../...w/..n.", {{'w', {LayerType::ThreadWallHzBottom}}}));
    const struct {
        const char* what;
        Point from, to;
        bool allowed;
    } cases[] = {
        {"neighbours", {0, 2}, {1, 2}, true},
        {"into an empty cell", {0, 1}, {1, 1}, true},
        {"out of an empty cell", {1, 1}, {0, 1}, false},
        {"diagonally", {0, 2}, {1, 1}, false},
        {"two apart", {0, 1}, {2, 1}, false},
        {"with a block", {1, 2}, {2, 2}, false},
        {"into a hole", {3, 1}, {3, 2}, false},
        {"off the board", {0, 0}, {-1, 0}, false},
        {"under a net", {1, 0}, {2, 0}, false},
        {"through a wall", {3, 0}, {3, 1}, false},
    };
    for (const auto& [what, from, to, allowed] : cases) {
        // This form of the question does not ask for a match: the first case is allowed although
        // swapping R and G lines up nothing.
        EXPECT_EQ(game.logic.CanSwap(from.x, from.y, to.x, to.y), allowed) << what;
    }
    EXPECT_TRUE(game.logic.CanStartMove(0, 0));
    EXPECT_FALSE(game.logic.CanStartMove(2, 0));
}

// The finders keep their reading of a board that has not changed, so each kind of change must show in the next count.
TEST(Swaps, AreCountedAgainAfterEachKindOfChange) {
    const struct {
        const char* what;
        const char* layers;
        void (*change)(TestGame&);
        int before;
        int after;
    } cases[] = {
        {"a cell goes", "..../....", [](TestGame& game) { game.Grid().Get(3, 0)->SetExisting(false); }, 2, 1},
        {"a tile goes", "..../....", [](TestGame& game) { game.Grid().Get(3, 1)->SetTile(nullptr); }, 2, 1},
        {"two tiles change places", "..../....",
         [](TestGame& game) { game.TileAt({3, 1})->Swap(game.Grid().Get(3, 0), false); }, 2, 0},
        {"a layer wears off", "d.../....",
         [](TestGame& game) { std::as_const(*game.Grid().Get(0, 1)).Layers().front()->SetHitPoints(0); }, 1, 2},
    };
    for (const auto& [what, layers, change, before, after] : cases) {
        TestLevel level("RRGR/BBGB");
        level.Layers(layers).NoRefill().EditLayer(LayerType::Dust).preventsTileMatch = true;
        TestGame game(level);
        MoveFinder& finder = game.Control().MoveFinder();
        // This count comes before the change on purpose: it makes the finder read the board, so a
        // reading kept too long would show up in the second count. The start has two moves,
        // closing RRGR and BBGB from the right. In the last case dust holds the first red, which
        // leaves one until the layer is gone.
        EXPECT_EQ(finder.CountAvailableMoves(), before) << what;
        change(game);
        EXPECT_EQ(finder.CountAvailableMoves(), after) << what;
    }
}

TEST(Swaps, AMatchLeavesItsBoosterWhereThePlayerMoved) {
    const struct {
        const char* board;
        Point from, to;
        const char* result;
    } cases[] = {
        {"GRBP/RORR", {1, 1}, {1, 0}, "GOBP/.|.."},
        {"RG/RB/OR/RP", {1, 1}, {0, 1}, ".G/.B/-O/.P"},
        {"GBRPG/RRORR", {2, 1}, {2, 0}, "GBOPG/..@.."},
        {"RRG/ROR", {2, 0}, {1, 0}, "..G/.%O"},
        {"RGB/RBG/ORR/RGP", {0, 0}, {0, 1}, ".GB/.BG/*../OGP"},
    };
    // In order: four in a row leave an upright line booster, four in a column a level one, five in
    // a row @, a square %, and a row crossing a column *. Each stands on the cell the player moved
    // to, even at the end of the square or the corner.
    for (const auto& [board, from, to, result] : cases) {
        TestGame game(TestLevel(board).NoRefill());
        game.Begin(MoveCommand(from.x, from.y, to.x, to.y));
        EXPECT_EQ(game.Board(), result) << board;
    }
}

TEST(Swaps, AMatchWithoutAMoveLeavesItsBoosterInTheMiddle) {
    TestGame line(TestLevel("GBRRRR").NoRefill());
    // This command moves no tile, so the match already on the board has no target cell to prefer.
    line.Begin(ActivatePreGameBoostersCommand());
    // Four reds at x = 2 to 5 have two middle cells, and the left one, x = 3, gets the booster.
    EXPECT_EQ(line.Board(), "GB.|..");

    TestGame corner(TestLevel("GBR/BGR/RRR").NoRefill());
    corner.Begin(ActivatePreGameBoostersCommand());
    // For an L shape the middle is the corner where its two arms meet.
    EXPECT_EQ(corner.Board(), "GB./BG./..*");
}

TEST(Swaps, BoostersFireByTapSwapOrCombination) {
    TestGame tapped(TestLevel("R-GB/GBPO").NoRefill());
    tapped.Tap({1, 1});
    EXPECT_EQ(tapped.Board(), "..../GBPO");
    EXPECT_THAT(tapped.reports.Of("MatchCollected"), ElementsAre("[2] BoosterTrigger 0 0"));
    EXPECT_EQ(tapped.logic.MovesLeft(), 19);

    TestGame pushed(TestLevel("R|GB/GBPO").NoRefill());
    pushed.Begin(MoveCommand(0, 1, 1, 1));
    // The booster fires from the cell it was pushed to, so column 0 is cleared and the R that
    // changed places with it stays.
    EXPECT_EQ(pushed.Board(), ".RGB/.BPO");

    TestGame combined(TestLevel("RGB/--P/OVG").NoRefill());
    combined.Swap({0, 1}, {1, 1});
    EXPECT_THAT(combined.reports.Of("BoostersCombined"), ElementsAre(EndsWith("LineClearDouble")));
    EXPECT_THAT(combined.reports.Of("MatchCollected"), ElementsAre("[4 5] BoosterCombo 0 0"));
    // A full row and a full column of a 3x3 board share one cell: 3 + 3 - 1 = 5. Tiles have fallen
    // by now, so the gaps are counted and not located.
    EXPECT_EQ(std::ranges::count(combined.Board(), '.'), 5);
}

TEST(Swaps, CarpetUnderOneTileSpreadsThroughTheMatch) {
    TestGame game(TestLevel("RRGR").Layers("c...").Goal(ObjectiveType::Carpet, 3).NoRefill());
    game.Swap({3, 0}, {2, 0});
    EXPECT_EQ(game.LayerMap(LayerType::Carpet), "xxx.");
    // Three cells have carpet, but the first had it from the start and does not count as progress.
    EXPECT_EQ(game.Progress(ObjectiveType::Carpet), 2);

    TestGame twoCoats(TestLevel("RRGR")
                          .Layers("21..", {{'1', {LayerType::DoubleCarpet1}}, {'2', {LayerType::DoubleCarpet2}}})
                          .NoRefill());
    twoCoats.Swap({3, 0}, {2, 0});
    // The match adds one coat per cell, up to two: the first stays at two, the second goes from
    // one to two, and the bare third gets its first.
    EXPECT_EQ(twoCoats.LayerMap(LayerType::DoubleCarpet2), "xx..");
    EXPECT_EQ(twoCoats.LayerMap(LayerType::DoubleCarpet1), "..x.");
}

TEST(Swaps, AnItemIsRescuedWhenItReachesTheBottom) {
    TestGame game(TestLevel("i/R/G", {{'i', TileType::RescueItem}}).Goal(ObjectiveType::Rescue, 2).NoRefill());
    EXPECT_THAT(game.reports.Of("CellCreated"),
                ElementsAre(StartsWith("0,0 true true"), StartsWith("0,1 true false"), _));
    game.Hammer({0, 0});
    // The G is gone and the item has dropped only to y = 1, with R still below it.
    EXPECT_EQ(game.Progress(ObjectiveType::Rescue), 0);
    game.Hammer({0, 0});
    EXPECT_EQ(game.Progress(ObjectiveType::Rescue), 1);
}

TEST(ForcedMoves, AllowAndSuggestOnlyThePrescribedSwapUntilItIsMade) {
    TestLevel level = TestLevel("RRGR/GBPO/BBOB").Refill("PGB");
    ForcedMove move{.fromX = 3,
                    .fromY = 2,
                    .toX = 2,
                    .toY = 2,
                    .higlightedCells = {{0, 2}},
                    .wallsHz = {},
                    .wallsVt = {},
                    .twoWay = false};
    level.Board().forcedMoves = {{.moves = {move}}};
    TestGame game(level);

    EXPECT_TRUE(game.logic.CanSwap(3, 2, 2, 2, true));
    // The move is not two-way, so the same pair in reverse is refused.
    EXPECT_FALSE(game.logic.CanSwap(2, 2, 3, 2, true));
    // This swap would line up three B, and only the pending forced move forbids it.
    EXPECT_FALSE(game.logic.CanSwap(3, 0, 2, 0, true));
    // The level lists no walls for its one highlighted cell, and the game's forced move holds one
    // entry, false.
    EXPECT_THAT(game.logic.GetForcedMove()->wallsHz, ElementsAre(false));
    EXPECT_THAT(game.logic.GetForcedMoveSuggestion()->matchTileIds, UnorderedElementsAre(1, 2, 4));

    game.Swap({3, 2}, {2, 2});
    EXPECT_TRUE(game.logic.CanSpin());
    // The forced match was in the top row, so the bottom row never moved and BBOB still offers its
    // match.
    EXPECT_TRUE(game.logic.CanSwap(3, 0, 2, 0, true));

    // Column 4 lies outside a board four cells wide. The message counts grids from 1.
    level.Board().forcedMoves[0].moves[0].fromX = 4;
    EXPECT_FAILS_WITH(TestGame(level).logic.GetForcedMoveSuggestion(),
                      "Invalid forced move (4, 2)-(2, 2) in test, grid: 1");
}

TEST(Queries, PreviewWhatASwapWouldDo) {
    TestGame game(TestLevel("RRGR/G|PO/B|OB"));
    EXPECT_THAT(game.logic.GetPotentialSwapMatches({3, 2}, {2, 2}), ElementsAre(ElementsAre(1, 2, 4)));
    // Tile 6 is the upright booster at (1, 1). Asked about as if moved to (0, 1), it would clear
    // column 0; (3, 0) is no neighbour, so the next answer is empty.
    EXPECT_THAT(game.logic.GetBoosterAffectedCells(6, 0, 1),
                UnorderedElementsAre(Point{0, 0}, Point{0, 1}, Point{0, 2}));
    EXPECT_THAT(game.logic.GetBoosterAffectedCells(6, 3, 0), IsEmpty());
    // Two upright boosters would clear the same column, so the one with id 10 is to be turned.
    // Swapped with a plain tile there is none to turn, which gives -1.
    EXPECT_EQ(game.logic.GetPotentialSwapRotatedBooster({1, 1}, {1, 0}), 10);
    EXPECT_EQ(game.logic.GetPotentialSwapRotatedBooster({1, 1}, {0, 1}), -1);
    EXPECT_EQ(game.logic.GetBoosterType(6), BoosterType::LineCleaner);
}

TEST(Reshuffle, DealsAgainWhenNoMoveIsLeftAndGivesUpOnACrampedBoard) {
    TestGame game(TestLevel("RGBPO/BPORG/ORGBP/GBPOR/PORGB"));
    game.Start();
    EXPECT_GE(game.reports.Count("Reshuffle"), 1);
    EXPECT_EQ(FindBrokenInvariant(game.logic), "");

    TestGame cramped(TestLevel("RG"));
    EXPECT_FAILS_WITH(cramped.Start(), "Unable to shuffle");
    // Two cells can never hold a match of three, so no deal helps and the start fails after six
    // tries.
    EXPECT_EQ(cramped.reports.Count("Reshuffle"), 6);
}

}  // namespace
}  // namespace quillby::test
