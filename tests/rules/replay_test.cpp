#include <deque>

#include <gmock/gmock.h>

#include "shared/rules/analysis/analysis_reports.h"
#include "shared/rules/analysis/input_log_snapshot.h"
#include "shared/rules/bot/tobbin.h"
#include "shared/rules/score_control.h"
#include "tests/support/folders.h"
#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;
using namespace testing;

TestLevel BusyLevel(int seed) {
    const TileLegend legend = {{'x', WithHp(TileType::CaseFile, 2)},
                               {'c', Framed(TileType::Chain, TileType::MatchableRandom)},
                               {'b', Framed(TileType::CascadingBox, TileType::BoosterBomb)},
                               {'t', TileType::TNT},
                               {'p', WithHp(TileType::Pie, 4)},
                               {'i', TileType::RescueItem}};
    TestLevel level("#??i???#/??*@????/???%-???/?c????b?/???p+???/x??++??t/????????/#??????#", legend);
    level.Layers("......../......../.2....2./......../dd....dd/......../..n..m../...cc...",
                 {{'2', {LayerType::Doubler}}});
    level.Goal(ObjectiveType::Red, 45).Goal(ObjectiveType::Dust, 4).Turns(25).Seed(seed);
    level.session.preGameBoosters = {{.id = "PreGameBoosterRocketBomb"}};
    return level;
}

// Everything that the client may ask between two moves.
void AskAboutEverySwap(Gamelogic& logic) {
    for (const Cell* cell : logic.GridControl().Grid().Cells()) {
        const Point from = cell->Position();
        for (Point to : {from, from + Point{1, 0}, from + Point{0, -1}}) {
            logic.IsValidMove(from.x, from.y, to.x, to.y);
            logic.GetPotentialSwapMatches(from, to);
            logic.GetPotentialSwapRotatedBooster(from, to);
            logic.GetBoosterAffectedCells(logic.GetTileId(from.x, from.y), to.x, to.y);
        }
    }
    logic.GridControl().GetSuggestedMove(true);
    logic.GetGridCopy();
}

void PlayRandomAction(TestGame& game, GameRandom& random) {
    const Point cell{random.Range(0, 8), random.Range(0, 8)};
    const PowerUpType tool = random.Range(0, 2) == 0 ? PowerUpType::Hammer : PowerUpType::Sledgehammer;
    if (random.Range(0, 5) == 0) game.logic.RigNextCascade(random.Next());
    if (random.Range(0, 6) == 0 && game.logic.CanActivatePowerUp(tool, cell.x, cell.y)) {
        game.Use(tool, cell);
    } else {
        game.PlayRandomMove(random);
    }
}

std::string StateOf(const Gamelogic& logic) {
    return fmt::format("{}\n{}", logic.GetCurrentStateHash(), DumpBoard(logic));
}

// Plays the logs, as they come back from a file, on a level that nobody questions and, unless told otherwise, nobody
// watches.
std::vector<std::string> Replay(const Gamelogic& played, const LevelHost& host = {}) {
    auto inputs = FromJson<std::deque<InputLogItem>>(ToJson(played.InputLog()));
    auto seeds = FromJson<std::deque<CascadeSeedLogItem>>(ToJson(played.CascadeSeedLog()));
    Gamelogic logic(played.Configuration(), host);
    std::vector<std::string> states;
    for (const InputLogItem& item : inputs) {
        logic.RunCommand(item.input);
        do {
            if (!logic.RiggedCascade() && !seeds.empty()) {
                logic.SetRiggedCascade(seeds.front());
                seeds.pop_front();
            }
        } while (!logic.Step());
        states.push_back(StateOf(logic));
    }
    return states;
}

TEST(Replay, RandomGamesKeepTheInvariantsAndComeOutTheSameFromTheirLogs) {
    int wins = 0;
    const int games = Rounds(8, 2000);
    for (int seed = 0; seed < games; ++seed) {
        SCOPED_TRACE(seed);
        TestGame game(BusyLevel(seed));
        GameRandom random(seed);
        game.Start();
        std::vector<std::string> states = {StateOf(game.logic)};
        while (!game.IsOver()) {
            game.reports.Clear();
            AskAboutEverySwap(game.logic);
            ASSERT_EQ(game.reports.ToString(), "");
            ASSERT_EQ(StateOf(game.logic), states.back());

            const std::int64_t score = game.logic.ScoreControl().TotalScore();
            PlayRandomAction(game, random);
            ASSERT_EQ(FindBrokenInvariant(game.logic), "");
            ASSERT_GE(game.logic.ScoreControl().TotalScore(), score);
            states.push_back(StateOf(game.logic));
        }
        wins += game.logic.IsLevelCompleted();
        ASSERT_EQ(Replay(game.logic), states);
    }
    EXPECT_GT(wins, 0) << "no game reached the level's end sequence";
}

// A bot's game, with the analyzer forcing refills that it chose on copies of the level run on `threads` threads.
struct BotGame {
    std::vector<std::string> states;  // after each command
    std::string logs;
    RuntimeAnalyzerStatus status;
    // The same from the logs, on a level with no listener and on one with every listener.
    std::vector<std::string> replayed;
    std::vector<std::string> replayedWatched;
};

TestLevel AnalyzedLevel() {
    TestLevel level("?????P/??????/???x??/??????/?c????/??????",
                    {{'x', WithHp(TileType::CaseFile, 2)}, {'c', Framed(TileType::Chain, TileType::MatchableRandom)}});
    level.Layers("....../....../....../....../dd..dd/......").Goal(ObjectiveType::Red, 30).Turns(8).Seed(3);
    return level;
}

BotGame PlayWithBot(RuntimeAnalysisConfiguration analysis, int threads) {
    analysis.enabled = true;
    TestGame game(AnalyzedLevel(), {.runtimeAnalysisConfig = &analysis, .analysisThreads = threads});

    game.Start();
    BotGame played{.states = {StateOf(game.logic)}};
    game.Hammer({5, 5});  // which the copies have to pay for as the level did
    played.states.push_back(StateOf(game.logic));
    Tobbin bot({.moveScorePerExtraTile = 1, .goalBlockDamageScore = 5},
               Tobbin::BehaviourConfig::PurchaseOnceBehaviour(), 11);
    bot.Init(game.logic);
    while (!bot.IsDone()) {
        bot.Step(true);
        played.states.push_back(StateOf(game.logic));
    }
    EXPECT_TRUE(game.IsOver());
    played.logs = ToJson(InputLogSnapshot::From(game.logic));
    played.status = *game.logic.RuntimeAnalyzerStatus();

    played.replayed = Replay(game.logic);
    ReportRecorder watcher;
    played.replayedWatched = Replay(
        game.logic, {.gridActionHandler = &watcher, .consumableActionHandler = &watcher, .collectStatistics = true});
    return played;
}

TEST(Replay, ABotsGameWithForcedRefillsComesOutTheSameTurnByTurnForAnyListener) {
    const BotGame game = PlayWithBot({}, 1);
    EXPECT_GT(game.status.helped + game.status.hindered, 0) << "no refill was forced";
    EXPECT_EQ(game.replayed, game.states);
    EXPECT_EQ(game.replayedWatched, game.states);
}

TEST(RuntimeAnalyzer, ForcesTheSameSeedsOnOneThreadAndOnEight) {
    const BotGame alone = PlayWithBot({.usePooledGamelogics = false}, 1);
    EXPECT_THAT(alone.logs, Not(HasSubstr(R"("cascadeSeedLog":[])")));
    EXPECT_EQ(PlayWithBot({.usePooledGamelogics = false}, 8).logs, alone.logs);
    EXPECT_EQ(PlayWithBot({}, 8).logs, alone.logs);
    EXPECT_EQ(PlayWithBot({}, 1).logs, alone.logs);
}

// A draw that the logs do not hold leaves the copies unable to reach the level's state. Then the projection fails on
// its thread, and the candidate cascades give no score; neither may reach the player.
TEST(RuntimeAnalyzer, AnAnalysisThatFailsLeavesTheRefillToTheLevel) {
    const RuntimeAnalysisConfiguration analysis = {.enabled = true, .alwaysHelp = true};
    TestGame game(AnalyzedLevel(), {.runtimeAnalysisConfig = &analysis});
    GameRandom random(5);
    game.Start();
    game.PlayRandomMove(random);
    ASSERT_THAT(game.logic.CascadeSeedLog(), SizeIs(1)) << "the analysis before the stray draw helped";

    game.logic.Random().Next();
    for (int move = 0; move < 3; ++move) game.PlayRandomMove(random);
    EXPECT_THAT(game.logic.RuntimeAnalysisLog(), HasSubstr("failed 3 \n"));
    EXPECT_THAT(game.logic.CascadeSeedLog(), SizeIs(1));
    EXPECT_FALSE(game.IsOver());
}

}  // namespace
}  // namespace quillby::test
