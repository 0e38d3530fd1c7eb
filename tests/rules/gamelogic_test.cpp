/*
 * Runs whole levels through the game logic and checks states, reports, counters and statistics.
 * Commands are queued and carried out by Step, which returns true once the game waits for input.
 * Begin leaves the stepping to the test, whereas Play, Swap and Settle return when the board is at
 * rest. Later tests turn commands into JSON and back, and follow the figures that GameStats
 * derives from a move.
 */
#include <gmock/gmock.h>

#include "shared/rules/game_stats.h"
#include "shared/rules/score_control.h"
#include "tests/support/rules/fails_with.h"
#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;
using namespace testing;

// Swapping (2,2) with (3,2) matches the reds; the bottom row keeps a move in reserve.
constexpr char ONE_MOVE[] = "RRGR/GBPO/BBOB";
const MoveCommand MATCH_REDS(3, 2, 2, 2);

TEST(Gamelogic, LoadsInOneBatchAndThenWaits) {
    TestGame game(TestLevel(ONE_MOVE).Turns(7));
    EXPECT_THAT(game.reports.Of("Consumed"), ElementsAre("Moves 0 0"));
    EXPECT_THAT(game.reports.Of("Gained"), ElementsAre("Moves 7 7"));
    EXPECT_THAT(game.reports.Order({"LevelStarted", "RunActions"}), ElementsAre("LevelStarted", "RunActions"));
    EXPECT_EQ(game.reports.Count("CellCreated"), 12);
    // The first tile created gets id 1 and sits at 0,2, the top left corner, because y counts from
    // the bottom.
    EXPECT_EQ(game.reports.Of("TileCreated").front(), "1 MatchableRed MatchableRed Red 1 0,2 1 1 false");

    game.reports.Clear();
    // With no command waiting, a step reports nothing and starts no turn.
    EXPECT_TRUE(game.logic.Step());
    EXPECT_THAT(game.reports.All(), IsEmpty());
    EXPECT_EQ(game.logic.Turn(), 0);
}

TEST(Gamelogic, RefusesLevelsThatCannotBePlayed) {
    EXPECT_FAILS_WITH(TestGame(TestLevel(ONE_MOVE).Turns(0)), "Invalid turn count: 0");
    EXPECT_FAILS_WITH(TestGame(TestLevel(ONE_MOVE).Goal(static_cast<ObjectiveType>(3), 1)), "Invalid objective type");
    TestLevel level(ONE_MOVE);
    // Cells refer to their tiles by index, and 99 lies beyond the tiles this level defines.
    level.Board().grid.tiles[0] = 99;
    EXPECT_FAILS_WITH(TestGame{level}, "Invalid tile index: 99");
}

TEST(Gamelogic, AMoveRunsThroughTheStatesAndEndsATurn) {
    TestGame game(TestLevel(ONE_MOVE).Refill("PGB"));
    // Begin already enters the first state, so it is noted before the loop. The step that returns
    // true ends the loop and adds no state.
    game.Begin(MATCH_REDS);
    std::vector<GameState> states = {game.logic.State()};
    while (!game.logic.Step()) states.push_back(game.logic.State());

    using enum GameState;
    EXPECT_THAT(states, ElementsAre(Cascading, Matching, Updating, Idle));
    // The swap left the green at x 3, and the refill letters P, G and B fill the three emptied
    // cells from left to right.
    EXPECT_EQ(game.Board(), "PGBG/GBPO/BBOB");
    EXPECT_THAT(game.reports.Order({"PreGameplayMove", "TilesSwapped", "MatchCollected", "CascadeStarted"}),
                ElementsAre("PreGameplayMove", "TilesSwapped", "MatchCollected", "CascadeStarted"));
    // Ids follow reading order, so the reds of RRGR are 1, 2 and 4. The swap moves tile 4 but
    // keeps its id.
    EXPECT_THAT(game.reports.Of("MatchCollected"), ElementsAre("[1 2 4] MatchLinear3 60 60"));
    EXPECT_EQ(game.logic.Turn(), 1);
    EXPECT_EQ(game.logic.MovesLeft(), 19);
}

TEST(Gamelogic, ASwapThatMatchesNothingCountsButCostsNothing) {
    TestGame game(TestLevel{ONE_MOVE});
    game.Swap({0, 0}, {0, 1});
    // The swapped tiles return to their places: the attempt counts as a move made, but all 20
    // moves remain.
    EXPECT_EQ(game.Board(), ONE_MOVE);
    EXPECT_EQ(game.logic.MovesMade(), 1);
    EXPECT_EQ(game.logic.MovesLeft(), 20);
}

TEST(Gamelogic, TheLastMoveWinsAlthoughNoneIsLeft) {
    // The only move collects exactly the three reds required, so the goal has to be checked before
    // the lack of moves.
    TestGame game(TestLevel(ONE_MOVE).Turns(1).Goal(ObjectiveType::Red, 3));
    game.Play(MATCH_REDS);
    EXPECT_THAT(game.reports.Order({"LevelCompleted", "LevelFailed"}), ElementsAre("LevelCompleted"));
    EXPECT_FAILS_WITH(game.Play(MovesPurchasedCommand()), "Trying to run a command after level end");
}

TEST(Gamelogic, ARefusedCommandIsNotRunAgain) {
    TestGame game(TestLevel(ONE_MOVE).Turns(1).Refill("PGB"));
    game.Play(MATCH_REDS);
    ASSERT_EQ(game.reports.Count("LevelFailed"), 1);

    // After the loss the queue holds a purchase that is allowed, a move that is refused and a
    // purchase that brings the level back.
    game.logic.RunCommand(SoftIAPPurchasedCommand("EnergyRefill"));
    game.logic.RunCommand(MATCH_REDS);
    game.logic.RunCommand(MovesPurchasedCommand());
    EXPECT_FAILS_WITH(game.logic.Step(), "Trying to run a command after level end");
    game.Settle();
    // The first move and the two purchases count, the refused move does not. It has also left the
    // queue, or Settle would meet the same error again.
    EXPECT_EQ(game.logic.CommandsProcessed(), 3);
    // The lost level had no moves left, so these are the five just bought.
    EXPECT_EQ(game.logic.MovesLeft(), 5);
    EXPECT_FALSE(game.logic.IsLevelFailed());
}

TEST(Gamelogic, StopsABoardThatNeverComesToRest) {
    // Red is the only colour, so each refill matches again and the board cannot settle.
    TestGame game(TestLevel("RRR").Colours("R"));
    game.Begin(ActivatePreGameBoostersCommand());
    // The limit must let a thousand steps pass and throw on the next one.
    for (int step = 0; step < 1000; ++step) ASSERT_FALSE(game.logic.Step());
    EXPECT_FAILS_WITH(game.logic.Step(), "Infinite stepping");
}

TEST(Gamelogic, ARiggedSeedDecidesTheNextCascadeAndIsLogged) {
    const auto play = [](int seed) {
        TestGame game(TestLevel(ONE_MOVE).Seed(seed));
        // Must come before the move, whose cascade uses the seed up.
        game.logic.RigNextCascade(77);
        game.Play(MATCH_REDS);
        EXPECT_THAT(game.logic.CascadeSeedLog(), ElementsAre(FieldsAre(0, 2, 77)));
        return game.logic.Random().GetSeed();
    };
    // The levels start from different seeds, but the rigged one replaces the random state, so both
    // end alike.
    EXPECT_EQ(play(1), play(2));
}

TEST(Gamelogic, CheatsEndTheLevel) {
    TestGame won(TestLevel(ONE_MOVE).Turns(2));
    won.logic.CheatWin();
    // A second win on a finished level must not report its completion again.
    won.logic.CheatWin();
    EXPECT_EQ(won.reports.Count("LevelCompleted"), 1);

    TestGame lost(TestLevel{ONE_MOVE});
    lost.logic.CheatLose();
    EXPECT_EQ(lost.reports.Count("LevelFailed"), 1);
    EXPECT_EQ(lost.logic.MovesLeft(), 0);
    // Lost as a player loses, after a move: what a loss costs counts it.
    EXPECT_EQ(lost.logic.GamePlayMovesMade(), 1);
}

TEST(Commands, AreReadBackAsTheirOwnClass) {
    const auto read = [](std::string_view text) { return FromJson<std::shared_ptr<CommandInput>>(text); };
    const std::shared_ptr<CommandInput> commands[] = {
        std::make_shared<MoveCommand>(1, 2, 3, 4),
        std::make_shared<TriggerTileCommand>(5, 6),
        std::make_shared<ActivatePowerUpCommand>(PowerUpType::Glove, 1, 2, 3, 4),
        std::make_shared<ActivatePreGameBoostersCommand>(),
        std::make_shared<MovesPurchasedCommand>(),
        std::make_shared<MovesAcquiredFromAdCommand>(),
        std::make_shared<SoftIAPPurchasedCommand>("soft"),
        std::make_shared<HardIAPPurchasedCommand>("hard")};
    // Compares JSON text, since comparing shared pointers would compare addresses. A command read
    // back as the wrong class would lose or change its fields.
    for (const auto& command : commands) EXPECT_EQ(ToJson(read(ToJson(command))), ToJson(command));
    // Guards the loop above, which would also pass if both sides left out the same field.
    EXPECT_THAT(ToJson(commands[0]), HasSubstr("toY"));
    // A spin is never logged; a kind without a name is shown by its number.
    for (const auto& [text, message] : {std::pair{R"({"command": "Spin"})", "Invalid input command: Spin"},
                                        {R"({"command": 0})", "Invalid input command: Spin"},
                                        {R"({"command": 99})", "Invalid input command: 99"}}) {
        EXPECT_THAT([&] { read(text); }, ThrowsMessage<JsonError>(StrEq(message))) << text;
    }

    TestGame game(TestLevel{ONE_MOVE});
    // A command may be given by number as well as by name, and the power-up needs only its target
    // cell here.
    game.logic.RunCommand(read(R"({"command": 6, "powerUp": "Hammer", "toX": 1, "toY": 2})"));
    game.Settle();
    EXPECT_THAT(game.reports.Of("PowerUpActivated"), ElementsAre("Hammer 1 2"));
}

TEST(GameStats, RecordsWhatAMoveDid) {
    TestGame game(TestLevel("RRGR/GBRO/BBOB").Turns(4).Goal(ObjectiveType::Red, 8).Refill("PGBP"));
    // The red below moves up and makes a row of four. It leaves a booster in the swapped cell, so
    // only three of the four refill letters are used.
    game.Swap({2, 1}, {2, 2});

    // Being a reference, it also shows what the tap further down adds.
    const GameStats& stats = game.logic.GameStats();
    EXPECT_THAT(stats.moveMatchSizes, ElementsAre(Pair(4, 1)));
    EXPECT_EQ(stats.matchablesCollectedDuringPlayerAction, 4);
    EXPECT_EQ(stats.matchablesCreated, 12 + 3);
    EXPECT_EQ(stats.unusedMoves, 3);
    // Four of the eight reds wanted.
    EXPECT_EQ(stats.objectivesCollectedPercentage, 50);
    EXPECT_GT(stats.numPossibleMatches, 0);
    EXPECT_EQ(stats.CountMovesContributedTowardsGoal(), 1);
    // One move of four is 25 percent of the level: the mark at 20 has been passed, and the booster
    // made by that move counts under 40.
    EXPECT_THAT(stats.intermediateObjectiveStatus, ElementsAre(Key(20)));
    EXPECT_THAT(stats.GetBoostersGeneratedFromMatchCounts(true, false),
                ElementsAre(Pair(20, 0), Pair(40, 1), Pair(60, 0), Pair(80, 0), Pair(100, 0)));

    game.Tap({2, 2});
    EXPECT_EQ(stats.boosterTapActivations, 1);
    EXPECT_EQ(GameStats::BoosterActivations(stats.boosterActivations).vertLineCleaner, 1);
}

TEST(GameStats, TimesMovesFromTheFirstWaitAndKeepsTheMomentTheMovesRanOut) {
    TestGame game(TestLevel("RRGR/GBPO/B*OB").Turns(1).Goal(ObjectiveType::Red, 8).Refill("PGB"));
    game.logic.UpdateCommandTimestamp(1);
    game.Start();
    game.logic.UpdateStepTimestamp(2);
    game.logic.UpdateCommandTimestamp(5.25f);
    game.Play(MATCH_REDS);

    const GameStats& stats = game.logic.GameStats();
    // Time runs from the step stamp at 2, when the game began to wait, not from the earlier
    // command at 1: 5.25 - 2 = 3.25.
    EXPECT_FLOAT_EQ(stats.firstMoveTimestamp, 3.25f);
    // The only move is 100 percent of the moves, hence the key; the time is kept to one decimal.
    EXPECT_FLOAT_EQ(stats.GetMoveTimeStamps().at(100), 3.2f);
    ASSERT_TRUE(stats.oomSnapshot);
    // The snapshot holds three of the eight reds, under the goal's index 0, and the one booster
    // that the match did not touch.
    EXPECT_THAT(stats.oomSnapshot->objectivesCollected, ElementsAre(Pair(0, 3)));
    EXPECT_EQ(stats.oomSnapshot->boostersOnBoardTotal, 1);
}

}  // namespace
}  // namespace quillby::test
