#include <gmock/gmock.h>

#include "shared/rules/economy/economy.h"
#include "shared/rules/game_stats.h"
#include "shared/rules/score_control.h"
#include "tests/support/rules/fails_with.h"
#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;
using namespace testing;

constexpr char OPEN_BOARD[] = "?????/?????/?????/?????/?????";

TEST(Economy, RefillsGetDearerOnlyWhenTheSessionSaysSo) {
    for (bool incremental : {false, true}) {
        TestLevel level(OPEN_BOARD);
        level.session.useIncrementalCostForOutOfMoves = incremental;
        TestGame game(level);
        game.Play(MovesAcquiredFromAdCommand());
        game.Play(MovesPurchasedCommand());
        game.Play(MovesPurchasedCommand());

        EXPECT_THAT(game.reports.Of("SoftIAPPurchased"),
                    ElementsAre(StartsWith(incremental ? "MoveRefill2 " : "MoveRefill ")));
        EXPECT_EQ(game.reports.Count("RewardBoostersCreated"), incremental ? 1 : 0);
        EXPECT_EQ(game.Grid().GetBoosters(0, 4).size(), incremental ? 1u : 0u);
        EXPECT_EQ(game.logic.MovesLeft(), 20 + 2 + 5 + 5);

        const GameStats& stats = game.logic.GameStats();
        EXPECT_EQ(stats.movePurchases, 2);
        EXPECT_EQ(stats.extraMoveCount, 10);
        EXPECT_EQ(stats.firstExtraMovesSource, GameStats::ExtraMovesSource::VideoAd);
    }
}

TEST(Economy, ARefusedPurchaseChangesNothing) {
    DummyMetaGameInventory buysNothing;
    TestGame game(TestLevel(OPEN_BOARD), {.inventory = &buysNothing});
    game.Play(MovesPurchasedCommand());
    EXPECT_EQ(game.logic.MovesLeft(), 20);
    EXPECT_THAT(game.reports.All(), IsEmpty());
}

TEST(Economy, AStorePurchaseGrantsOnlyItsMoves) {
    struct Store final : IHardIAPFinder {
        const HardIAP* GetHardIAP(const std::string& id) const override { return id == "pack" ? &pack : nullptr; }
        HardIAP pack;
    } store;
    store.pack.items = {{"Coins", 500}, {"Moves", 3}};
    TestGame game(TestLevel(OPEN_BOARD), {.hardIapFinder = &store});
    game.Play(HardIAPPurchasedCommand("other"));
    game.Play(HardIAPPurchasedCommand("pack"));
    EXPECT_THAT(game.reports.Of("Gained"), ElementsAre("Moves 3 23"));
}

TEST(Economy, TreasuresPayCoinsScoreOrTiles) {
    const auto reward = [](GameplayRewardSource source, std::string type, GameplayRewardType gameplayType, int amount) {
        GameplayRewardConfig config;
        config.source = source;
        GameplayReward& only = config.gameplayRewards.emplace_back();
        only.type = std::move(type);
        only.gameplayType = gameplayType;
        only.tileType = TileType::BoosterBomb;
        only.probability = 1;
        only.minAmount = only.maxAmount = amount;
        return config;
    };
    using enum GameplayRewardSource;
    TestLevel level(OPEN_BOARD);
    level.EditEconomy().gameplayRewardConfigs = {reward(TreasureBox, "Coins", GameplayRewardType::None, 7),
                                                 reward(SafeScore, "", GameplayRewardType::Score, 1250),
                                                 reward(TreasureBooster, "", GameplayRewardType::SpawnTile, 2)};
    TestGame game(level);
    game.reports.Clear();
    for (GameplayRewardSource source : {TreasureBox, SafeScore, TreasureBooster})
        game.logic.Economy().GiveGameplayReward(source, 1);

    EXPECT_THAT(game.reports.Of("Gained"), ElementsAre("Coins 7 7"));
    EXPECT_THAT(game.reports.Of("TreasureCollected"), ElementsAre("Coins 7"));
    EXPECT_EQ(game.logic.ScoreControl().TotalScore(), 1200);
    EXPECT_EQ(game.Grid().CountTiles(TileType::BoosterBomb), 2);
    EXPECT_FAILS_WITH(game.logic.Economy().GiveGameplayReward(SafeReward, 1), "Random gameplay reward not found");
}

TEST(Economy, UnusedMovesBecomeBoostersInTheConfiguredShares) {
    EconomyConfiguration config;
    config.levelCompleteBoosters = {{TileType::BoosterBomb, 50, 0}, {TileType::BoosterLightning, 50, 0}};
    for (int seed = 0; seed < 20; ++seed) {
        const auto boosters = Economy::RandomizeLevelCompleteBoosters(config, 5, seed);
        EXPECT_EQ(boosters.size(), 5u);
        EXPECT_THAT(std::ranges::count(boosters, TileType::BoosterBomb, &LevelCompleteBooster::type), AnyOf(2, 3));
    }
    config.levelCompleteBoosters = {{TileType::BoosterBomb, 0, 0}};
    EXPECT_THAT(Economy::RandomizeLevelCompleteBoosters(config, 5, 1), IsEmpty());
}

TEST(LevelEnd, FiresTheBoardsBoostersByKindAndThenTheUnusedMoves) {
    TestGame game(TestLevel("*??????/???????/???????/???????/???????/??????-").Turns(3));
    game.reports.Clear();
    game.logic.CheatWin();
    game.Settle();

    const std::vector<std::string> chains = game.reports.Of("BoosterChain");
    ASSERT_GE(chains.size(), 3u);
    EXPECT_EQ(chains[0], "LineCleaner None");
    EXPECT_EQ(chains[1], "Bomb None");
    EXPECT_EQ(game.reports.Count("LevelCompleteBoosterCreated"), 3);
    EXPECT_THAT(game.reports.Of("Gained"), testing::Contains("Coins 2 2"));
    EXPECT_EQ(game.logic.MovesLeft(), 0);
    EXPECT_THAT(game.Grid().GetBoosters(0, 5), IsEmpty());
    EXPECT_EQ(FindBrokenInvariant(game.logic), "");
}

TEST(LevelEnd, UsesUpMovesThatCannotBecomeBoosters) {
    TestLevel withoutBoosters(OPEN_BOARD);
    withoutBoosters.EditEconomy().levelCompleteBoosters.clear();
    for (const TestLevel& level : {withoutBoosters, TestLevel("...").NoRefill()}) {
        TestGame game(level);
        game.logic.CheatWin();
        EXPECT_EQ(game.logic.MovesLeft(), 0);
        EXPECT_EQ(game.reports.Count("LevelCompleteBoosterCreated"), 0);
    }
}

TEST(LevelEnd, AnAnalyzersCopyKeepsItsMoves) {
    TestGame game(TestLevel{OPEN_BOARD});
    game.logic.SetIsLevelAnalyzer(true);
    game.logic.CheatWin();
    EXPECT_EQ(game.logic.MovesLeft(), 20);
}

}  // namespace
}  // namespace quillby::test
