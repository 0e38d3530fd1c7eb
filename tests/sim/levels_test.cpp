/*
 * Plays the shipped levels with the bot and checks the rules while they run, then checks that the
 * levels together use what the enums offer. The parameterized tests take a level number and step a
 * live game until the bot is done, asserting between steps: one compares the game with a twin fed
 * from its input log, the other compares objective searches with and without a memo. The last test
 * plays nothing; it gathers the texts of all levels as JSON and looks for enum names that are
 * missing.
 */
#include <set>

#include <gmock/gmock.h>

#include "shared/board/grid.h"
#include "shared/config/board/lists.h"
#include "shared/rules/bot/tobbin.h"
#include "shared/rules/score_control.h"
#include "tests/sim/shipped_levels.h"
#include "tests/support/rules/test_game.h"
#include "tools/sim/simulator.h"

namespace quillby::test {
namespace {

using rules::Gamelogic;

class ShippedLevelTest : public testing::TestWithParam<int> {};

// The bot's game has a listener and a twin without one follows its log, so neither the bot's trial swaps nor the
// reports may leave a trace.
TEST_P(ShippedLevelTest, PlaysToItsEndAndReplaysTurnByTurn) {
    const auto level = ShippedLevel(GetParam());
    for (int seed = 1; seed <= Rounds(1, 1000); ++seed) {
        SCOPED_TRACE(fmt::format("{}, seed {}", level->name, seed));
        rules::ConfigurationSnapshot configuration = ShippedRules().Configure(level, seed);
        // Set before either game is built, so that game and twin start from the same session as
        // well as the same seed.
        configuration.sessionConfiguration = std::make_shared<SessionConfiguration>(
            SessionConfiguration{.randomSeed = seed, .validMetaCollectibles = std::vector<std::string>{"SecretToken"}});
        ReportRecorder reports;
        Gamelogic game(configuration, {.gridActionHandler = &reports, .collectStatistics = true});
        Gamelogic twin(configuration);
        sim::StartLevel(game);
        ASSERT_FALSE(game.IsLevelCompleted());

        rules::Tobbin bot(ShippedRules().Bot().configuration, ShippedRules().Bot(), seed);
        bot.Init(game);
        bot.SetFollowForcedMoves(true);
        while (!bot.IsDone()) {
            const std::int64_t score = game.ScoreControl().TotalScore();
            reports.Clear();
            bot.Step(true);
            ASSERT_EQ(FindBrokenInvariant(game), "");
            ASSERT_GE(game.ScoreControl().TotalScore(), score);
            // A level of 20 turns must show 17 left after 3 moves, but 0 as soon as it is
            // completed, however many turns remained.
            ASSERT_EQ(game.MovesLeft(), game.IsLevelCompleted() ? 0 : level->turns - game.MovesMade());
            // The same twin gets the whole log after every step, so FastForward must carry on from
            // where the twin stands. Comparing boards each turn pins a difference to the step that
            // caused it.
            ASSERT_TRUE(rules::InputLogSnapshot::From(game).FastForward(twin));
            ASSERT_EQ(DumpBoard(twin), DumpBoard(game));
        }
    }
}

// What a tile serves is kept by its kind for a search, and for a round of the bot's scoring, in which tiles change
// places; the answers must be those of asking every tile where it stands.
TEST_P(ShippedLevelTest, ObjectiveSearchesThatKeepWhatTilesServeAnswerAsAskingEachTile) {
    const auto level = ShippedLevel(GetParam());
    const rules::FindObjectivesFilter filters[] = {{},
                                                   {.checkInsideFrames = false},
                                                   {.includeOnlyIncomplete = false},
                                                   {.canBeDamagedOnly = true},
                                                   {.vtWalls = false}};
    // One memo serves all filters, turns and seeds, so an answer wrongly left over from an earlier
    // search can show up as a difference.
    rules::TileObjectiveMemo memo;
    for (int seed = 1; seed <= Rounds(2, 20); ++seed) {
        SCOPED_TRACE(fmt::format("{}, seed {}", level->name, seed));
        Gamelogic game(ShippedRules().Configure(level, seed));
        sim::StartLevel(game);
        rules::Tobbin bot(ShippedRules().Bot().configuration, ShippedRules().Bot(), seed);
        bot.Init(game);
        rules::Grid& grid = game.GridControl().Grid();
        const std::span<const Objective> objectives = game.Objectives();
        while (!bot.IsDone()) {
            for (const rules::FindObjectivesFilter& filter : filters) {
                std::vector<rules::Cell*> cells;
                std::vector<rules::Cell*> kept;
                std::vector<const Objective*> found;
                std::vector<const Objective*> keptFound;
                // The null memo makes this the reference search. Rows 0 to Height() - 1 take in
                // the whole board, and the vectors are compared as pointers, so order counts too.
                grid.FindCellsWithObjectives(objectives, filter, game, 0, grid.Height() - 1, cells, found, nullptr);
                grid.FindCellsWithObjectives(objectives, filter, game, 0, grid.Height() - 1, kept, keptFound, &memo);
                ASSERT_EQ(kept, cells);
                ASSERT_EQ(keptFound, found);

                // Each tile in its right-hand neighbour's cell, as the bot weighs a swap.
                const rules::BoardObjectives board = grid.GetBoardObjectives(objectives, filter);
                for (rules::Cell* cell : grid.Cells()) {
                    rules::Cell* right = cell ? grid.Get(cell->X() + 1, cell->Y()) : nullptr;
                    // A null cell also gives a null right, so this check comes before cell is
                    // dereferenced. Cells in the last column have no neighbour to swap with and
                    // drop out here.
                    if (!right || !cell->Tile() || !right->Tile()) continue;
                    const auto exchange = [&] {
                        // Held here because the next line overwrites the cell's pointer. Tile and
                        // cell refer to each other, so both directions are updated for both tiles;
                        // otherwise a search could see a tile that still names its old place.
                        rules::TileInstance* tile = cell->Tile();
                        cell->SetTile(right->Tile());
                        cell->Tile()->ResetCell(cell);
                        right->SetTile(tile);
                        tile->ResetCell(right);
                    };
                    exchange();
                    for (rules::Cell* swapped : {cell, right}) {
                        ASSERT_EQ(grid.FindObjectiveInCell(swapped, game, objectives, board, filter, &memo),
                                  grid.FindObjectiveInCell(swapped, game, objectives, board, filter))
                            << swapped->ToString();
                    }
                    // Swapping a second time restores the board. This is the live game, and the
                    // bot's next step would otherwise play on a board that no move produced.
                    exchange();
                }
            }
            bot.Step(true);
        }
    }
}

// Range leaves out its end, so the + 1 brings in level 60. The parameter's number becomes the last
// part of the test's name, which lets a single level be run by filter.
INSTANTIATE_TEST_SUITE_P(, ShippedLevelTest, testing::Range(1, SHIPPED_LEVELS + 1), testing::PrintToStringParamName());

// Gathers string values at any depth. Member names are passed over, as are numbers and other plain
// values, so an enum name that occurs only as a key does not count as used.
void CollectTexts(const Json& json, std::set<std::string>& texts) {
    if (json.IsString()) texts.insert(json.AsString());
    if (json.IsArray()) {
        for (const Json& item : json.Items()) CollectTexts(item, texts);
    } else if (json.IsObject()) {
        for (const Json::Member& member : json.Members()) CollectTexts(member.value, texts);
    }
}

template <class Enum>
std::vector<std::string_view> Unused(const std::set<std::string>& used) {
    std::vector<std::string_view> unused;
    for (const Enum value : AllValues<Enum>()) {
        // The set is searched by std::string, hence the conversion. The result holds the views
        // that NameOf returned, so those names have to outlive this call.
        if (value != Enum::None && !used.contains(std::string(NameOf(value)))) unused.push_back(NameOf(value));
    }
    return unused;
}

TEST(ShippedLevels, UseEverythingThatCanBePlaced) {
    std::set<std::string> tiles;
    std::set<std::string> layers;
    std::set<std::string> objectives;
    for (int number = 1; number <= SHIPPED_LEVELS; ++number) {
        const Json level = ToJsonValue(*ShippedLevel(number));
        CollectTexts(level.At("tileTypes"), tiles);
        CollectTexts(level.At("tileGroups"), tiles);
        CollectTexts(level.At("layerTypes"), layers);
        CollectTexts(level.At("objectives"), objectives);
    }
    // These are made by the rules, or exist for the editor alone.
    EXPECT_THAT(Unused<TileType>(tiles), testing::UnorderedElementsAre(
                                             "BoosterCross", "Placeholder", "SpawnGroupGenerator", "SuitcaseProjectile",
                                             "DetonatorPhonePath", "LineBlockerLine", "MaxValue"));
    // The match is exact both ways: it fails when an unlisted value is in no level, and also when
    // a listed one turns up in a level. A new enum value therefore needs a level that uses it or a
    // place in the list.
    EXPECT_THAT(Unused<LayerType>(layers), testing::UnorderedElementsAre("Reference", "Water"));
    EXPECT_THAT(Unused<ObjectiveType>(objectives), testing::IsEmpty());
}

}  // namespace
}  // namespace quillby::test
