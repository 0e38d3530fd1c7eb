/*
 * Checks which tiles a refill or an opening board may deal, and how the dynamic tuner lowers the
 * weights of colours. A level is set up with colours, then its entries, spawners or conditions are
 * changed before a game is built from it, because the game works from the level it is given.
 * Choices are judged by drawing many times and collecting the kinds that turn up, tuning by
 * reading the weights in the game's first tile group. Tuning depends on the state saved with the
 * session and on the events of a move.
 */
#include <gmock/gmock.h>

#include "shared/board/grid_object_factory.h"
#include "shared/board/spawning/dynamic_tuner.h"
#include "shared/rules/game_stats.h"
#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;
using testing::ElementsAre;
using Trigger = DynamicTunerTrigger;

// The symbols of the tiles that many refills of the top left cell deal, each once.
std::string DealtKinds(TestGame& game, const TestLevel& level) {
    // A set sorts its symbols, so expected texts are alphabetical: red and green give GR. A kind
    // with a share of only one in three is practically certain to appear within 100 draws.
    std::set<char> kinds;
    for (int i = 0; i < 100; ++i) {
        const TileType type = game.Control()
                                  .GridObjectFactory()
                                  .GetRandomNewTileType(SpawnType::Cascade, game.Grid().Get(0, level.level.height - 1))
                                  .type;
        // None means that the spawner dealt nothing; if that holds for each draw, the result is
        // empty.
        if (type != TileType::None) kinds.insert(level.SymbolOf(type));
    }
    return {kinds.begin(), kinds.end()};
}

// Builds a fresh game, so draws and counters from an earlier check do not carry over.
std::string DealtKinds(const TestLevel& level) {
    TestGame game(level);
    return DealtKinds(game, level);
}

// Lists the weights in the order of the level's colours, as they stand in the running game after
// any tuning.
std::vector<int> Weights(const TestGame& game) {
    std::vector<int> weights;
    for (const AllowedNewTile& entry : game.Control().GridObjectFactory().TileGroups().front().tiles)
        weights.push_back(entry.probability);
    return weights;
}

TEST(TileChoice, DealsOnlyWhatEntriesAndSpawnersAllow) {
    using Entries = std::vector<AllowedNewTile>;
    // Entry 0 is red, so G alone means that red was shut out, by a zero weight, a spawn type other
    // than the Cascade asked for, a used-up limit or a condition of 9 free cells on a board of 2.
    // A group weight of 0 does not stop a spawner's only group, but a group number that matches
    // nothing leaves it with no tiles. Tiles listed on the spawner itself join those of the group.
    const struct {
        const char* kinds;
        void (*change)(LevelConfiguration&, Entries&);
    } cases[] = {
        {"GR", [](auto&, auto&) {}},
        {"G", [](auto&, auto& entries) { entries[0].probability = 0; }},
        {"G", [](auto&, auto& entries) { entries[0].spawnType = SpawnType::Init; }},
        {"G", [](auto&, auto& entries) { entries[0].totalLimit = 0; }},
        {"G",
         [](auto&, auto& entries) { entries[0].conditions = {{NewTileConditionType::FreeCellsHigherOrEqual, 9}}; }},
        {"GR", [](auto& level, auto&) { level.spawnerGroups->front().tileGroups[0].weight = 0; }},
        {"BGR",
         [](auto& level, auto&) { level.spawnerGroups->front().tiles.emplace_back(TileType::MatchableBlue, 100); }},
        {"", [](auto& level, auto&) { level.spawnerGroups->front().tileGroups[0].group = 7; }},
        {"GR",
         [](auto& level, auto& entries) {
             // With a weight of 0, red could not be dealt; the boost for the red goal brings it
             // back.
             entries[0].probability = 0;
             level.objectives = {{ObjectiveType::Red, 9}};
             level.objectiveBoost = {.threshold = 3, .amount = 50};
         }},
    };
    for (int row = 0; const auto& [kinds, change] : cases) {
        TestLevel level("..");
        level.Colours("RG");
        change(level.level, level.level.tileGroups->front().tiles);
        EXPECT_EQ(DealtKinds(level), kinds) << "row " << row;
        ++row;
    }
}

// Whether a spawner deals at all costs one draw, whatever its groups: a spawner with a single group draws as one whose
// other groups are all closed.
TEST(TileChoice, ASpawnerDrawsOnceWhetherOrNotItDeals) {
    const struct {
        int group;
        int weight;
        bool deals;
    } cases[] = {{0, 100, true}, {0, 0, true}, {7, 100, false}};
    for (const auto& [group, weight, deals] : cases) {
        std::vector<int> states[2];
        for (const bool withClosedGroup : {false, true}) {
            TestLevel level("..");
            level.Colours("RG");
            std::vector<AllowedRandomTileGroup>& groups = level.level.spawnerGroups->front().tileGroups;
            groups[0] = {.group = group, .weight = weight};
            if (withClosedGroup) groups.push_back({.group = 9, .weight = 50});
            TestGame game(level);
            const Cell* top = game.Grid().Get(0, level.level.height - 1);
            for (int i = 0; i < 5; ++i) {
                // The check itself takes a draw, so the random state is recorded after each call
                // and compared between the two set-ups.
                EXPECT_EQ(game.Control().GridObjectFactory().CanCascadeFromCell(top), deals);
                states[withClosedGroup].push_back(game.logic.Random().GetSeed());
            }
        }
        EXPECT_EQ(states[0], states[1]) << "group " << group << ", weight " << weight;
        // Two states in a row must differ, otherwise the comparison above would also hold for a
        // check that draws nothing.
        EXPECT_NE(states[0][0], states[0][1]);
    }
}

// The free cells are counted after each fall, and only a level whose entries ask for them keeps the count.
TEST(TileChoice, DealsWhatWaitsForFreeCellsOnceTheyAreCounted) {
    TestLevel level("..../..../..../....");
    level.Colours("RGB");
    // The board has 4 x 4 = 16 cells, so red waits until all of them are counted as free.
    level.level.tileGroups->front().tiles[0].conditions = {{NewTileConditionType::FreeCellsHigherOrEqual, 16}};
    TestGame game(level);
    EXPECT_EQ(DealtKinds(game, level), "BG");
    game.Start();
    // Before this move the count has not been taken, and red stays out; the fall after the hammer
    // brings it up to date.
    game.Hammer({0, 0});
    EXPECT_EQ(game.Grid().GetFreeCellsCount(), 16);
    EXPECT_EQ(DealtKinds(game, level), "BGR");
}

TEST(TileChoice, OpensAGroupByItsConditions) {
    using enum ComparisonOperation;
    using Type = TileSpawnCondition::Type;
    // Holds because the board below has exactly one layer of dust; the other condition fails on
    // this level.
    const TileSpawnCondition holds{
        .type = Type::LayerCount, .layerType = LayerType::Dust, .operation = EqualTo, .value = 1};
    const TileSpawnCondition fails{.type = Type::MoveCount, .operation = LowerThan, .value = 20};
    const struct {
        TileSpawnConditions conditions;
        const char* kinds;
    } cases[] = {
        {{BooleanOperation::And, {holds}}, "R"},
        {{BooleanOperation::And, {holds, fails}}, ""},
        {{BooleanOperation::Or, {fails, holds}}, "R"},
        {{BooleanOperation::Or, {fails}}, ""},
    };
    for (const auto& [conditions, kinds] : cases) {
        TestLevel level("..");
        level.Layers("d.").Colours("R").level.tileGroups->front().conditions = conditions;
        EXPECT_EQ(DealtKinds(level), kinds);
    }
}

TEST(TileChoice, LeavesOutColoursThatWouldMatch) {
    // A colour is left out when it would complete a line of three or a 2 x 2 square, as blue does
    // in BB/B. With avoidOpportunities set, a colour that one swap could complete is left out as
    // well: red below the gap in RR. goes. In the five-wide board that rule would exclude all
    // three colours, so all are kept. A red inside a frame counts as a neighbour only when
    // checkInsideFrames is set.
    const struct {
        const char* board;
        Point cell;
        bool avoidOpportunities;
        bool checkInsideFrames;
        const char* left;
    } cases[] = {
        {"RR.", {2, 0}, false, false, "GB"},
        {"G/./G", {0, 1}, false, false, "RB"},
        {"BB/B.", {1, 0}, false, false, "RG"},
        {"BB/..", {1, 0}, false, false, "RGB"},
        {"RR./...", {2, 0}, false, false, "RGB"},
        {"RR./...", {2, 0}, true, false, "GB"},
        {"RR.BB/...../GG...", {2, 1}, true, false, "RGB"},
        {"fR.", {2, 0}, false, false, "RGB"},
        {"fR.", {2, 0}, false, true, "GB"},
    };
    for (const auto& [board, cell, avoidOpportunities, checkInsideFrames, left] : cases) {
        TestLevel level(board, {{'f', Framed(TileType::Brick, TileType::MatchableRed)}});
        TestGame game(level.Colours("RGB"));
        std::string kinds;
        for (const AllowedNewTile* entry : game.Control().GridObjectFactory().GetNonMatchingInitialTileTypes(
                 game.Grid().Get(cell), avoidOpportunities, checkInsideFrames)) {
            // The symbols keep the order of the level's entries, so RGB is expected here and not
            // the sorted BGR.
            kinds += level.SymbolOf(entry->runtimeGroupedTile.type);
        }
        EXPECT_EQ(kinds, left) << board;
    }
}

TestLevel TunedLevel(DynamicTunerRule rule, int minUntunedMatchables = 3) {
    TestLevel level("RRGR/?GB?/????");
    level.Colours("RGBOPV");
    // One step takes 10 off a weight. The limits are the number of colours that must stay
    // untouched and the highest number of steps in total.
    level.core.dynamicTuner = {.decrementStep = 10, .rules = {rule}, .limits = {minUntunedMatchables, 20}};
    level.session.dynamicTunerState = DynamicTunerState{};
    return level;
}

TEST(DynamicTuner, CutsColoursForAPlayerWhoKeepsFailing) {
    // The steps are 1 for reaching the threshold and 1 for each failure beyond it: 4 failures give
    // 1 + 2 = 3, so violet drops to 70. At 10 and 11 failures violet stops at 20 after 8 steps.
    // With 14 there are 13 steps, 10 to remove violet and 3 for the next colour. With 99 the limit
    // of 20 applies, which removes two of the six colours and leaves four untouched.
    const struct {
        int failures;
        int minUntuned;
        std::vector<int> weights;
        int decrement;
    } cases[] = {
        {1, 3, {100, 100, 100, 100, 100, 100}, 0}, {4, 3, {100, 100, 100, 100, 100, 70}, 3},
        {10, 3, {100, 100, 100, 100, 100, 20}, 8}, {11, 3, {100, 100, 100, 100, 100, 20}, 8},
        {14, 3, {100, 100, 100, 100, 70, 0}, 13},  {99, 4, {100, 100, 100, 100, 0, 0}, 20},
    };
    for (const auto& [failures, minUntuned, weights, decrement] : cases) {
        TestLevel level =
            TunedLevel({.trigger = Trigger::LevelFail, .threshold = 2, .primaryDecrement = 1, .secondaryDecrement = 1},
                       minUntuned);
        level.session.dynamicTunerState->failures = failures;
        TestGame game(level);
        EXPECT_EQ(Weights(game), weights) << failures;
        const auto& stats = game.logic.GameStats().dynamicTunerStats;
        // Without a cut there may be no statistics at all, which counts as a decrement of 0.
        EXPECT_EQ(stats ? stats->totalDecrement : 0, decrement) << failures;
    }
}

// A level without random tiles has nothing to cut, yet the rule that would have cut is recorded.
TEST(DynamicTuner, NotesTheRuleOnALevelWithoutRandomTiles) {
    TestLevel level("RRGR/BGBR/GRBG");
    level.core.dynamicTuner = {.decrementStep = 10,
                               .rules = {{.trigger = Trigger::LevelFail, .threshold = 2, .primaryDecrement = 1}},
                               .limits = {3, 20}};
    level.session.dynamicTunerState = DynamicTunerState{.failures = 3};
    level.level.tileGroups->clear();
    level.level.spawnerGroups->clear();
    TestGame game(level);
    const auto& stats = game.logic.GameStats().dynamicTunerStats;
    // Has to be an assertion that ends the test, because the next lines read through the optional.
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->totalDecrement, 0);
    EXPECT_TRUE(stats->triggers.contains(Trigger::LevelFail));
}

TEST(DynamicTuner, SparesGoalColoursAndLevelsWithFixedSeeds) {
    TestLevel level = TunedLevel({.trigger = Trigger::LevelFail, .primaryDecrement = 3});
    // Violet would be cut first, but it is a goal now, so the 3 steps fall on the colour before it
    // and take it to 70.
    EXPECT_THAT(Weights(TestGame(level.Goal(ObjectiveType::Violet, 99))), ElementsAre(100, 100, 100, 100, 70, 100));
    // The level still has its rule and its goal; the fixed seed alone keeps the weights at 100.
    level.level.fixedSeeds = {1};
    EXPECT_THAT(Weights(TestGame(level)), testing::Each(100));
}

TEST(DynamicTuner, RemovesOneColourAtTheMoveAfterBuyingMoves) {
    TestGame game(TunedLevel({.trigger = Trigger::ExtraMoves}));
    const auto buy = [&](const char* id) {
        SoftIAP product;
        product.id = id;
        // The event carries a pointer to a local product, valid only during this call. It goes
        // straight to the tuner and not through the event manager.
        game.Control().DynamicTuner().OnEvent(Event(EventType::SoftIAPPurchased, &std::as_const(product)));
    };
    // Moves gained from an ad do not count as bought, so the hammer that follows changes no
    // weight.
    buy("MoveRefillFromAd");
    game.Hammer({0, 0});
    buy("MoveRefill");
    buy("MoveRefill2");
    // The purchases alone change nothing yet; the cut waits for the next move.
    EXPECT_THAT(Weights(game), testing::Each(100));
    game.Hammer({0, 0});
    // Two purchases and two moves still remove only one colour, so the request is used up by the
    // first move.
    game.Hammer({0, 0});
    EXPECT_THAT(Weights(game), ElementsAre(100, 100, 100, 100, 100, 0));
}

}  // namespace
}  // namespace quillby::test
