/*
 * Checks how luck settings steer the tiles that are dealt at the start, during refills and in a
 * reshuffle. Since dealing is random, most cases repeat over a run of seeds and judge either each
 * board or the sum over the boards. Boards are read back through the game's own match and move
 * finders or as plain symbols.
 */
#include <gmock/gmock.h>

#include "shared/board/luck/luck_control.h"
#include "shared/rules/finders/match_finder.h"
#include "shared/rules/finders/move_finder.h"
#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;

constexpr const char* RANDOM_BOARD = "??????? / ??????? / ??????? / ??????? / ??????? / ??????? / ???????";

int CountMatches(const TestGame& game) {
    std::vector<Match> matches;
    game.Control().MatchFinder().FindMatches(matches);
    return Count(matches);
}

// The settings ask for exactly one move that matches the goal colour, here blue, with all the
// weight on a single size. A larger match also passes, and the sum must reach 20, one for each
// seed.
TEST(LuckControl, DealsAMoveOfTheAskedSizeAndColourAndNoMatch) {
    for (const int size : {3, 4, 5}) {
        int dealt = 0;
        for (int seed = 0; seed < 20; ++seed) {
            TestLevel level(RANDOM_BOARD);
            level.luck.preventExtraMoveOpportunities = true;
            level.luck.maxGoalMatchOpportunities = 0;
            level.luck.matchOpportunities = {.goalMatches = {1}, .nonGoalMatches = {0}, .noMatches = {0}};
            level.luck.matchOpportunityCountProbabilities = {{1, 1}};
            level.luck.matchOpportunitySizeProbabilities = {{size, 1}};
            TestGame game(level.Goal(ObjectiveType::Blue, 99).Seed(seed));
            EXPECT_EQ(CountMatches(game), 0) << game.Board();

            std::vector<Move> moves;
            game.Control().MoveFinder().FindAvailableMoves(moves);
            dealt += std::ranges::any_of(moves, [&](const Move& move) {
                return move.match.m_matchGroup == MatchGroup::Blue && Count(move.match.m_tiles) >= size;
            });
        }
        EXPECT_EQ(dealt, 20) << size;
    }
}

TEST(LuckControl, StopsRefillsFromMatchingOnceTheLimitIsReached) {
    const auto countChainReactions = [](int limit) {
        int matches = 0;
        for (int seed = 0; seed < 40; ++seed) {
            // The swap turns the top row into RRRG and clears its first three cells. The rows
            // below hold only B and O, which are not dealt, so a further match can come only from
            // refills in the top row.
            TestLevel level("RRGR/BOBO/OBOB");
            level.luck.cascadeLimitsOnMove = {{limit, limit, 1}};
            TestGame game(level.Colours("RGP").Seed(seed));
            game.Swap({2, 2}, {3, 2});
            // The match made by the swap itself is taken off, so only chain reactions are summed.
            matches += game.reports.Count("MatchCollected") - 1;
        }
        return matches;
    };
    EXPECT_EQ(countChainReactions(3), 0);
    // The same boards do chain with a limit of 4, which shows that the zero above comes from the
    // limit and not from the seeds.
    EXPECT_GT(countChainReactions(4), 0);
}

// Ignores where the tiles stand; the row separators are counted too, but they are equal on boards
// of one shape.
std::multiset<char> Symbols(std::string_view board) {
    return {board.begin(), board.end()};
}

TEST(Reshuffle, DealsTheSameTilesAgainWithAMoveAndNoMatch) {
    constexpr const char* STUCK = "RGBPO/BPORG/ORxBP/GBPOR/PORGB";
    for (int seed = 0; seed < 20; ++seed) {
        TestGame game(TestLevel(STUCK, {{'x', TileType::CaseFile}}).Goal(ObjectiveType::Red, 99).Seed(seed));
        // Stops here if the board already has a move, because the shuffle would then prove
        // nothing.
        ASSERT_FALSE(game.Control().HasMoves());
        game.Control().LuckControl().Shuffle();
        EXPECT_EQ(FindBrokenInvariant(game.logic), "");
        EXPECT_EQ(game.TileAt({2, 2})->Type(), TileType::CaseFile);
        // The stuck board holds five reds, the goal colour. A reshuffle may add reds but must not
        // give any up.
        EXPECT_GE(Symbols(game.Board()).count('R'), 5u);
        if (game.reports.Count("TileReplaced") == 0) EXPECT_EQ(Symbols(game.Board()), Symbols(STUCK));
    }
}

// Without three of a colour, a move can only come from new tiles, which crowd out some of the old ones.
TEST(Reshuffle, ReportsEveryTileThatItAddsOrGivesUp) {
    for (int seed = 0; seed < 20; ++seed) {
        TestGame game(TestLevel("RGBP/OVCW/RGBP/OVCW").Seed(seed));
        game.reports.Clear();
        game.Control().LuckControl().Shuffle();
        EXPECT_EQ(FindBrokenInvariant(game.logic), "");
        EXPECT_EQ(Symbols(game.Board()).count('.'), 0u);
        EXPECT_GT(game.reports.Count("TileCreated"), 0);
        // The board stays full, so each added tile must be paid for by one that is disposed of.
        EXPECT_EQ(game.reports.Count("TileCreated"), game.reports.Count("GridObjectDisposed"));
    }
}

TEST(Reshuffle, LeavesRowsOutOfPlayAlone) {
    TestGame game{TestLevel("RGBPO/BPORG/ORGBP/GBPOR/PORGB")};
    // Row 0 is the last row of the text, so PORGB must stay in place while the rows above it are
    // dealt anew.
    game.Control().LuckControl().SetVerticalRange(1, 4);
    game.Control().LuckControl().Shuffle();
    EXPECT_THAT(game.Board(),
                testing::AllOf(testing::EndsWith("/PORGB"), testing::Not(testing::StartsWith("RGBPO/BPORG"))));
}

}  // namespace
}  // namespace quillby::test
