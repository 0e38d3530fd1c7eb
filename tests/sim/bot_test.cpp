/*
 * Plays the bot on tiny, oversized and shipped boards, and checks the move it picks, how a failed
 * game surfaces, and how the runtime analyzer steers a game. The analyzer's tests share
 * PlayAnalyzed, which plays a shipped level under analysis and then feeds its input log to a game
 * without analysis. One of them compares whole logs as text, so level, seed and bot settings must
 * stay the same from run to run.
 */
#include <gmock/gmock.h>

#include "shared/rules/analysis/analysis_reports.h"
#include "shared/rules/bot/tobbin.h"
#include "tests/sim/shipped_levels.h"
#include "tests/support/rules/test_game.h"
#include "tools/sim/simulator.h"

namespace quillby::test {
namespace {

using rules::Gamelogic;
using rules::InputLogSnapshot;

// The board offers four reds in the top row, and three greens beside a case file.
TEST(Tobbin, PlaysTheMoveThatItsWeightsFavour) {
    // Rows count from the bottom: the string's first row is y 3, its last y 0. The reds match when
    // the R at y 2 rises to y 3, the greens when the G at y 1 drops to y 0, so toY tells the two
    // moves apart.
    const struct {
        rules::TobbinConfiguration weights;
        int row;
    } cases[] = {{{.moveScorePerExtraTile = 1}, 3}, {{.goalBlockDamageScore = 1}, 0}};
    for (const auto& [weights, row] : cases) {
        TestLevel level("RRBRO/OPRPB/BOGOP/GGPxO", {{'x', TileType::CaseFile}});
        level.level.objectives = {{.type = ObjectiveType::CaseFile, .target = 1}};
        TestGame game(level);
        rules::Tobbin bot(weights, {}, 1);
        bot.Init(game.logic);
        bot.Step();
        EXPECT_EQ(dynamic_cast<const rules::MoveCommand&>(*bot.Inputs().at(0)).toY, row);
    }
}

// A board larger than a level may be: the boosters of its moves left set off more cascades than its end allows for.
TEST(Simulator, AGameInWhichTheRulesLoggedAnErrorHasFailed) {
    constexpr int SIDE = 32;
    Json json = ToJsonValue(*ShippedLevel(1));
    json["width"] = json["height"] = SIDE;
    json["turns"] = 60;
    json["objectives"] = Json::Parse(R"([{"type": "Red", "target": 60}])");
    json["tileTypes"].Items()[1] = Json::Parse(R"({"tiles": [{"type": "MatchableRandom", "tileGroup": 0}]})");
    Json& grid = json["subGrids"].Items()[0]["grid"];
    grid["spawners"] = Json::MakeArray(std::vector<Json>(SIDE, 0));
    // The cell lists are flat, so their length has to follow the new side: 32 * 32 = 1024 entries,
    // each the index of the tile type replaced above.
    grid["tiles"] = Json::MakeArray(std::vector<Json>(SIDE * SIDE, 1));
    grid["layerStacks"] = Json::MakeArray(std::vector<Json>(SIDE * SIDE, Json::MakeArray()));
    json["subGrids"].Items()[0]["forcedMoves"] = Json::MakeArray();
    const auto level = std::make_shared<const LevelConfiguration>(FromJsonValue<LevelConfiguration>(json));

    Gamelogic game(ShippedRules().Configure(level, 10));
    sim::StartLevel(game);
    EXPECT_THAT([&] { sim::PlayToEnd(game, ShippedRules().Bot()); },
                testing::ThrowsMessage<std::runtime_error>("Level complete iteration limit reached"));
}

struct AnalyzedGame {
    std::string log;
    rules::RuntimeAnalyzerStatus status;
    bool replays = false;
};

// A hammer blow before the first move shows that the copies can pay for power-ups.
AnalyzedGame PlayAnalyzed(RuntimeAnalysisConfiguration analysis, int threads, int turns) {
    auto level = std::make_shared<LevelConfiguration>(*ShippedLevel(5));
    level->turns = turns;
    // With 6 turns, 200 reds would take more than 33 a turn, so the player needs help; with 40
    // turns, 15 reds leave them cruising.
    level->objectives = {{.type = ObjectiveType::Red, .target = turns < 10 ? 200 : 15}};
    const rules::ConfigurationSnapshot configuration = ShippedRules().Configure(level, 7);
    analysis.enabled = true;
    Gamelogic game(configuration, {.runtimeAnalysisConfig = &analysis, .analysisThreads = threads});
    sim::StartLevel(game);
    game.RunCommand(rules::ActivatePowerUpCommand(PowerUpType::Hammer, 4, 4));
    game.StepUntilIdle();
    sim::PlayToEnd(game, ShippedRules().Bot());

    const InputLogSnapshot log = InputLogSnapshot::From(game);
    // It shares the configuration but has no analyzer and is not started by hand, so the log alone
    // must bring in the start, the blow and the chosen seeds.
    Gamelogic plain(configuration);
    EXPECT_THAT(game.RuntimeAnalysisLog(), testing::HasSubstr("failed 0 \nhelped"));
    return {ToJson(log), *game.RuntimeAnalyzerStatus(), log.FastForward(plain)};
}

TEST(RuntimeAnalyzer, ChoosesTheSameSeedsOnAnyThreadsWithOrWithoutItsPool) {
    const AnalyzedGame alone = PlayAnalyzed({.usePooledGamelogics = false}, 1, 6);
    EXPECT_EQ(alone.status.helped, 7) << "the blow and every move";
    EXPECT_TRUE(alone.replays);
    EXPECT_EQ(PlayAnalyzed({}, 1, 6).log, alone.log);
    EXPECT_EQ(PlayAnalyzed({}, 8, 6).log, alone.log);
}

TEST(RuntimeAnalyzer, HindersACruisingPlayerUnlessHeldBack) {
    const AnalyzedGame hindered = PlayAnalyzed({}, 4, 40);
    EXPECT_GT(hindered.status.hindered, 0);
    EXPECT_TRUE(hindered.replays);

    for (const RuntimeAnalysisConfiguration& held :
         {RuntimeAnalysisConfiguration{.dryRunsOnly = true}, {.hinderOnlyAfterHelp = true, .interval = 1}}) {
        const AnalyzedGame game = PlayAnalyzed(held, 4, 40);
        // An empty seed log would also fit an analyzer that did nothing, so completed analyses are
        // required as well.
        EXPECT_GT(game.status.completed, 0);
        EXPECT_THAT(game.log, testing::HasSubstr(R"("cascadeSeedLog":[])"));
    }
}

}  // namespace
}  // namespace quillby::test
