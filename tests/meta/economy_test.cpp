/*
 * Checks how the game books energy, coins, boosters, gifts, login bonuses and level rewards, by
 * driving a SamplePlayer that joins a client game to a clock, a logger and a server. A test moves
 * the clock or calls the game, then reads the balance on the client, on the server or on both.
 * Several tests end by comparing ClientView with ServerView, which catches a booking that only one
 * side made. Tests that need another configuration build their own player through
 * SampleConfiguration. The sample player begins with 5 energy and 100 coins, and the expected
 * numbers rest on both.
 */
#include <climits>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shared/config/meta_game_exception.h"
#include "shared/meta/level_flow_handlers.h"
#include "tests/meta/meta_test.h"

namespace quillby::test {

namespace {

class Economy : public testing::Test {
protected:
    int64_t Energy() { return player.Game().GetConsumables("Energy"); }
    // Moves the clock before it reads, so successive calls add up: EnergyAfter(1799) and then
    // EnergyAfter(1) reads at 1800 seconds. A negative number sets the clock back.
    int64_t EnergyAfter(int seconds) {
        player.clock.Advance(TimeSpan::FromSeconds(seconds));
        return Energy();
    }
    void Gain(const std::string& type, int amount) {
        player.Game().GainConsumables(type, amount, ConsumableGainType::Free);
    }
    // The clock moves first, so that the restarted game logs in on the new day. The ids are those
    // of all bundles then in the state, so one that an earlier login left unclaimed shows up
    // again.
    std::vector<std::string> LogInAfterDays(int days) {
        player.clock.Advance(TimeSpan::FromDays(days));
        player.Restart();
        player.LogIn();
        return Ids(player.state.bundles);
    }

    SamplePlayer player;
};

TEST_F(Economy, EnergyComesBackStepByStepAndNeverReachesTheServer) {
    player.sent.clear();
    for (int level = 0; level < 5; ++level) EXPECT_TRUE(player.Game().Inventory().Pay("Energy", 1));
    EXPECT_FALSE(player.Game().Inventory().Pay("Energy", 1));
    EXPECT_EQ(EnergyAfter(1799), 0);
    EXPECT_EQ(EnergyAfter(1), 1);
    // 4000 seconds hold two steps of 1800 with 400 left over: energy goes from 1 to 3, and the
    // next unit is 1800 - 400 = 1400 seconds away. Without carrying the remainder it would be
    // 1800.
    EXPECT_EQ(EnergyAfter(4000), 3);
    EXPECT_EQ(player.Game().NextEnergyTime(), player.clock.UtcNow() + TimeSpan::FromSeconds(1400));
    // Neither the payments nor the steps send a message, so the 3 read after the restart has to
    // come from what the device keeps.
    EXPECT_THAT(player.sent, IsEmpty());
    player.Restart();
    EXPECT_EQ(Energy(), 3);
    // Three days hold 144 steps, but the count stops at 5, and with nothing left to regain the
    // timer stops too.
    EXPECT_EQ(EnergyAfter(3 * 86400), 5);
    EXPECT_FALSE(player.state.isEnergyTimerRunning);
}

// A developer's jump to another level rewrites the inventory from a snapshot that holds no energy; the player's
// energy, kept on the device alone, must come through it unchanged.
TEST_F(Economy, ACheatSnapshotLeavesTheEnergyAsItWas) {
    for (int level = 0; level < 2; ++level) EXPECT_TRUE(player.Game().Inventory().Pay("Energy", 1));
    player.Game().Cheats().SetLevelProgress(5);
    EXPECT_EQ(Energy(), 3);
    // The step under way survives the jump as well. No time has passed since the two payments, so
    // the first unit is due exactly 1800 seconds after them.
    EXPECT_EQ(EnergyAfter(1800), 4);
    EXPECT_EQ(player.ClientView(), player.ServerView());
}

TEST_F(Economy, AClockSetBackRestartsTheStepAndARefillStopsAtTheMaximum) {
    player.Game().LoseConsumables("Energy", 3);
    // With the clock a day back, the stored start of the step lies in the future. The game logs
    // that and starts the step anew from the present clock, so the next unit takes 1800 seconds
    // and not an extra day.
    EXPECT_EQ(EnergyAfter(-86400), 2);
    EXPECT_THAT(player.logger.errors, ElementsAre("Last energy spent was in the future"));
    EXPECT_EQ(EnergyAfter(1800), 3);
    // The refill brings 3 up to 5 and costs 90 of the 100 coins.
    player.Game().PurchaseSoftIAP("EnergyRefill");
    EXPECT_EQ(Energy(), 5);
    EXPECT_EQ(player.Game().GetConsumables("Coins"), 10);
}

TEST_F(Economy, AStepUnderWayWhenAnEffectEndsGoesOnAtTheNormalRate) {
    player.Game().LoseConsumables("Energy", 5);
    Gain("Coffee", 1);
    // Under the effect a step takes 900 seconds instead of 1800, so the first unit is already
    // here. At 1201 seconds the effect is gone and the second step is still open.
    EXPECT_EQ(EnergyAfter(900), 1);
    EXPECT_EQ(EnergyAfter(301), 1);
    EXPECT_THAT(player.state.temporaryEffects, IsEmpty());
    // The second step lacked 600 seconds when the effect ended, and is credited with as many: it falls at 2100.
    EXPECT_EQ(EnergyAfter(898), 1);
    // Counted from the loss of the energy, the second step began at 900. A normal step would end
    // at 900 + 1800 = 2700, and the credit of 600 brings that forward to 2100. The calls so far
    // add up to 900 + 301 + 898 = 2099, so this second completes it.
    EXPECT_EQ(EnergyAfter(1), 2);
}

TEST_F(Economy, UnlimitedEnergyRefillsCostsNothingAndStacks) {
    player.Game().LoseConsumables("Energy", 4);
    Gain("Unlimited", 1);
    player.Game().PurchaseSoftIAP("Hour");
    // The gained effect and the bought hour together last 7200 seconds. From 1 energy, 7199
    // seconds would regain only three units, 4 in all, so the 5 proves the refill.
    EXPECT_EQ(EnergyAfter(7199), 5);
    EXPECT_TRUE(player.Game().Inventory().Pay("Energy", 1));
    EXPECT_EQ(EnergyAfter(1), 5);
    player.Game().Update();
    // At 7200 seconds the effect is over and a loss counts again, from 5 to 4.
    player.Game().LoseConsumables("Energy", 1);
    EXPECT_EQ(Energy(), 4);
    // The effect starts as it is gained and leaves no stock of its type in the inventory.
    EXPECT_EQ(player.Game().GetConsumables("Unlimited"), 0);
}

TEST_F(Economy, PricesArePaidWholeOrNotAtAllAndFromTheFreePartFirst) {
    MetaGameInventory& inventory = player.Game().Inventory();
    inventory.GainConsumables("Coins", 20, ConsumableGainType::Paid);
    // Both entries name the same type, so they have to be added up before the check: 100 and 50
    // would each fit into the 120 coins, but 150 does not. The refusal takes nothing, which the
    // sums below depend on.
    EXPECT_FALSE(inventory.Pay(ConsumableBalances{{"Coins", 100}, {"Coins", 50}}));
    EXPECT_TRUE(inventory.PurchaseSoftIAP("Bombs"));
    // Of 100 free and 20 paid coins, the bombs cost 60 and leave 40 free. These 45 take the 40 and
    // 5 of the paid ones, so 15 paid coins remain, too few for a second purchase. ConsumableState
    // lists the free part before the paid one.
    EXPECT_TRUE(inventory.Pay("Coins", 45));
    EXPECT_FALSE(inventory.PurchaseSoftIAP("Bombs"));
    EXPECT_THAT(player.server.ConsumablesWithoutEnergy(),
                ElementsAre(ConsumableState{"Coins", 0, 15}, ConsumableState{"BST_Bomb", 0, 3}));

    // Purses turn into coins as they are gained: three add 300 to the 15 left.
    Gain("Purse", 3);
    EXPECT_EQ(inventory.GetConsumables("Coins"), 315);
    EXPECT_THROW(inventory.PurchaseSoftIAP("Yacht"), MetaGameException);
    // A direct gain of an unknown type throws, while the claim of a bundle that holds one goes
    // through, as the Crown further down shows.
    EXPECT_THAT([&] { Gain("Yacht", 1); }, ThrowsWith("Missing consumable: Yacht"));
    EXPECT_THAT([&] { inventory.ClaimBundle("none"); }, ThrowsWith("Trying to claim non-existing bundle: none"));
}

TEST(BoughtMoves, GoToTheRunningLevelAloneAndNeverPileUpInTheInventory) {
    SamplePlayer player(SampleConfiguration([](MasterConfiguration& master) {
        master.economyConfig.consumables.push_back({.type = "Moves"});
        SoftIAP refill;
        refill.id = "MoveRefill";
        refill.price = {"Coins", 30};
        refill.items = {{"Moves", 5}, {"BST_Bomb", 1}};
        master.economyConfig.moveRefill = refill;
    }));
    MetaGameInventory& inventory = player.Game().Inventory();
    // Three purchases at 30 coins take the free coins from 100 to 10 and leave one bomb each. The
    // moves appear in the returned bundle alone.
    for (int purchase = 0; purchase < 3; ++purchase) {
        // The level gains its moves from the bundle it is handed.
        const std::optional<ItemBundle> bundle = inventory.PurchaseSoftIAP("MoveRefill");
        ASSERT_TRUE(bundle);
        EXPECT_THAT(bundle->consumables, ElementsAre(ConsumableBalance{"Moves", 5}, ConsumableBalance{"BST_Bomb", 1}));
    }
    player.server.bundles.push_back(
        {.id = "offer", .source = Source::HardIAP, .consumables = {{"Moves", 10}, {"Coins", 500}}});
    // Client and server must both hold the bundle before it is claimed, so the server's list is
    // copied into the player's state.
    player.state.bundles = player.server.bundles;
    player.Game().ClaimBundle("offer");

    // Neither the purchases nor the claimed offer leave moves behind, though their bundles name 5
    // and 10. The offer's 500 coins land in the paid part, beside the 10 free ones.
    EXPECT_EQ(inventory.GetConsumables("Moves"), 0);
    EXPECT_THAT(player.server.ConsumablesWithoutEnergy(),
                ElementsAre(ConsumableState{"Coins", 10, 500}, ConsumableState{"BST_Bomb", 0, 3}));
    EXPECT_EQ(player.ClientView(), player.ServerView());
}

// The store may sell an item that this configuration does not know yet. It has no effect to start, and the rest of the
// purchase must not wait for it.
TEST_F(Economy, ABoughtBundleWithAnItemUnknownHereIsDeliveredWhole) {
    player.server.bundles.push_back(
        {.id = "crown", .source = Source::HardIAP, .consumables = {{"Coins", 500}, {"Crown", 1}}});
    player.state.bundles = player.server.bundles;
    const ItemBundle claimed = player.Game().ClaimBundle("crown");

    EXPECT_THAT(claimed.consumables, ElementsAre(ConsumableBalance{"Coins", 500}, ConsumableBalance{"Crown", 1}));
    EXPECT_THAT(player.state.bundles, IsEmpty());
    EXPECT_EQ(player.Game().GetConsumables("Coins"), 600);
    EXPECT_EQ(player.Game().GetConsumables("Crown"), 1);
    EXPECT_EQ(player.ClientView(), player.ServerView());

    // A plain bundle is claimed as the session starts, which must not stop there.
    player.server.bundles.push_back({.id = "plain", .consumables = {{"Crown", 2}}});
    player.state.bundles = player.server.bundles;
    // No ClaimBundle call follows, so the count of 1 + 2 = 3 shows that the restart claimed the
    // bundle by itself.
    player.Restart();
    EXPECT_THAT(player.state.bundles, IsEmpty());
    EXPECT_EQ(player.Game().GetConsumables("Crown"), 3);
    EXPECT_EQ(player.ClientView(), player.ServerView());
}

TEST_F(Economy, GiftsHoldOnlyBoostersThatThePlayerKnows) {
    // The set tells which types came up in twenty gifts, sorted by name, and not how often. Each
    // gift is claimed before the next, so that bundles do not pile up, and at(0) needs a gift that
    // holds something.
    const auto draw = [&] {
        std::set<std::string> types;
        for (int gift = 0; gift < 20; ++gift) {
            player.clock.Advance(TimeSpan::FromSeconds(1));
            types.insert(player.Game().GiftBoxVideoWatched("advert")->consumables.at(0).type);
            player.ClaimAllBundles();
        }
        return types;
    };
    EXPECT_THAT(draw(), ElementsAre("Coins"));
    // The bomb becomes drawable with this progress. The draw goes by weight, so a type given a
    // very small share in the sample table could be missing from twenty gifts and fail the check.
    player.Game().Cheats().SetLevelProgress(5);
    EXPECT_THAT(draw(), ElementsAre("BST_Bomb", "Coins"));
    EXPECT_EQ(player.ClientView(), player.ServerView());
}

// Weights that the draw cannot span, below zero or past the generator's range, leave the gift empty instead of
// stopping the game as the video ends.
TEST(GiftBoxes, FromATableThatCannotBeDrawnAreEmptyRatherThanAnError) {
    // Each table fails in its own way: -5 is below zero, 40000 fits an int but not the generator's
    // range, and two INT_MAX fit one by one while their sum overflows an int.
    for (const std::vector<int>& weights : std::vector<std::vector<int>>{{-5}, {40'000}, {INT_MAX, INT_MAX}}) {
        SamplePlayer player(SampleConfiguration([&](MasterConfiguration& master) {
            master.economyConfig.giftBoxRewards.rewards.clear();
            for (const int weight : weights)
                master.economyConfig.giftBoxRewards.rewards.push_back({.weight = weight, .rewards = {{"Coins", 5}}});
        }));
        const int weight = weights.front();
        std::optional<ItemBundle> gift;
        EXPECT_NO_THROW(gift = player.Game().GiftBoxVideoWatched("advert")) << weight;
        ASSERT_TRUE(gift) << weight;
        EXPECT_THAT(gift->consumables, IsEmpty()) << weight;
        EXPECT_THAT(player.logger.errors, testing::Contains(testing::HasSubstr("Gift box weights"))) << weight;
    }
}

TEST_F(Economy, LoginBonusesCountDaysOnWhichTheLastWasClaimed) {
    EXPECT_THAT(LogInAfterDays(0), ElementsAre("DailyLoginWeekly0-0"));
    // The first bonus is still unclaimed, so the next day offers it again instead of the second.
    EXPECT_THAT(LogInAfterDays(1), ElementsAre("DailyLoginWeekly0-0"));
    player.ClaimAllBundles();
    EXPECT_THAT(LogInAfterDays(1), ElementsAre("DailyLoginWeekly0-1", "DailyLoginLongTerm-3"));
    player.ClaimAllBundles();
    EXPECT_EQ(player.state.temporaryEffects.size(), 1u);
    EXPECT_THAT(LogInAfterDays(0), IsEmpty());
    // Each login comes two days after the last claim. The skipped days do not break the series,
    // which goes on from its third bonus to its seventh.
    for (int day = 2; day < 7; ++day) {
        LogInAfterDays(2);
        player.ClaimAllBundles();
    }
    // The seven bonuses pay 1 to 7 coins, 28 on top of the first 100. The next one opens the
    // second week at its first day.
    EXPECT_EQ(player.Game().GetConsumables("Coins"), 100 + 1 + 2 + 3 + 4 + 5 + 6 + 7);
    EXPECT_THAT(LogInAfterDays(1), ElementsAre("DailyLoginWeekly1-0"));
}

// A clock put back behind the last claim would hold the bonus until it caught up again: it goes on the next day
// instead, and the day of the claim is not paid again when the clock comes back to it.
TEST_F(Economy, TheDailyBonusGoesOnAfterTheClockIsPutBackAndPaysNoDayTwice) {
    const auto weeklyAfter = [&](int days) {
        LogInAfterDays(days);
        std::vector<std::string> ids = Ids(player.Game().GetBundles(Source::DailyLoginWeekly));
        player.ClaimAllBundles();
        return ids;
    };
    EXPECT_THAT(weeklyAfter(0), ElementsAre("DailyLoginWeekly0-0"));
    // Counted from the first login as day 0, the clock now stands at -30, where nothing is paid,
    // and day -29 pays the second bonus. Going back to -34 and forward to -29, the day of that
    // claim, pays nothing; day -28 pays the third.
    EXPECT_THAT(weeklyAfter(-30), IsEmpty());
    EXPECT_THAT(weeklyAfter(0), IsEmpty());
    EXPECT_THAT(weeklyAfter(1), ElementsAre("DailyLoginWeekly0-1"));
    EXPECT_THAT(weeklyAfter(-5), IsEmpty());
    EXPECT_THAT(weeklyAfter(5), IsEmpty());
    EXPECT_THAT(weeklyAfter(1), ElementsAre("DailyLoginWeekly0-2"));
    // Forward again to the claim's own day, which was paid, and on.
    EXPECT_THAT(weeklyAfter(28), IsEmpty());
    // This is day 1, later than any day paid so far, so the usual rule holds again and the mark
    // for a clock that is behind returns to 0.
    EXPECT_THAT(weeklyAfter(1), ElementsAre("DailyLoginWeekly0-3"));
    EXPECT_EQ(player.state.dailyLoginBonusState.clockBehindTimestamp, 0);
    EXPECT_EQ(player.ClientView(), player.ServerView());
}

TEST_F(Economy, TheWelcomeBackGiftGrowsWithTheAbsenceForSeasonedPlayers) {
    const auto giftsAfter = [&](int days) {
        LogInAfterDays(days);
        return Ids(player.Game().GetBundles(Source::WelcomeBackGift));
    };
    giftsAfter(0);
    EXPECT_THAT(giftsAfter(10), IsEmpty());
    // Ten days away gave nothing before this progress. From here on two days are still too few,
    // three earn the first gift and ten the larger one.
    player.Game().Cheats().SetChapterProgress(5);
    EXPECT_THAT(giftsAfter(2), IsEmpty());
    EXPECT_THAT(giftsAfter(3), ElementsAre("WelcomeBackGift-3"));
    EXPECT_THAT(giftsAfter(10), ElementsAre("WelcomeBackGift-7"));
    // Four days alone would reach only the smaller gift. The larger one was not claimed and stays,
    // with no second gift beside it.
    EXPECT_THAT(giftsAfter(4), ElementsAre("WelcomeBackGift-7"));
}

TEST_F(Economy, ALevelPaysByItsLabelAndItsLeftoverBoosters) {
    player.PlayLevel(0, {.isCompleted = true,
                         .difficultyLabel = LevelDifficultyLabel::Hard,
                         .levelCompleteBoosters = {{TileType::BoosterBomb, 2}, {TileType::None, 1}}});
    // The hard label pays 30 and the two bombs 50, while the leftover of type None adds nothing.
    EXPECT_EQ(player.server.GetAmount("Coins"), 100 + 30 + 50);
    player.PlayLevel(0, {.isCompleted = true, .difficultyLabel = LevelDifficultyLabel::Extreme});
    EXPECT_EQ(player.server.GetAmount("Coins"), 180 + 10);
}

// The rewards that a won level reports are those that the client's balance and the server's were given, bonus coins
// and all, so that the screens that show them cannot tell of other coins than the balance got.
TEST_F(Economy, AWonLevelReportsWhatTheClientAndTheServerBooked) {
    const struct {
        const char* what;
        LevelOutcome outcome;
        int64_t coins;
    } cases[] = {
        {"no label", {.isCompleted = true}, 10},
        {"hard, with bombs",
         {.isCompleted = true,
          .difficultyLabel = LevelDifficultyLabel::Hard,
          .levelCompleteBoosters = {{TileType::BoosterBomb, 2}}},
         30 + 50},
        {"a booster without a bonus", {.isCompleted = true, .levelCompleteBoosters = {{TileType::None, 3}}}, 10},
        {"extreme, without a table of its own",
         {.isCompleted = true, .difficultyLabel = LevelDifficultyLabel::Extreme},
         10},
    };
    for (const auto& [what, outcome, coins] : cases) {
        // One player runs through all the cases, so each gain is measured against the balances
        // read just before the win.
        const int64_t client = player.Game().GetConsumables("Coins");
        const int64_t server = player.server.GetAmount("Coins");
        SagaMetaGameLevelFlowHandler handler(player.Game(), nullptr);
        const std::optional<MetaGameRewards> given = handler.OnLevelCompleted(outcome);
        ASSERT_TRUE(given) << what;
        const auto reported = std::ranges::find(given->consumables, "Coins", &ConsumableBalance::type);
        ASSERT_NE(reported, given->consumables.end()) << what;
        // Coins for the label and for the boosters must be merged into one entry, as the search
        // above stops at the first: of separate 30 and 50 it would see only the 30.
        EXPECT_EQ(std::ranges::count(given->consumables, "Coins", &ConsumableBalance::type), 1) << what;
        EXPECT_EQ(reported->amount, coins) << what;
        EXPECT_EQ(player.Game().GetConsumables("Coins") - client, coins) << what;
        EXPECT_EQ(player.server.GetAmount("Coins") - server, coins) << what;
    }
}

TEST_F(Economy, ALevelSessionTakesTheBoostersThatThePlayerHasOrIsGiven) {
    SagaMetaGameLevelFlowHandler handler(player.Game(), nullptr);
    const PreGameBooster chosen{"Bomb"};
    const PreGameBooster given{"Bomb", PreGameBooster::Source::Reward};
    const auto enter = [&](std::vector<PreGameBooster> free = {}) {
        return player.Game()
            .EnterLevel(handler, std::vector{chosen, given, {"Anvil", given.source}}, free)
            .sessionConfig;
    };
    // The player owns no bomb, so the chosen one is dropped while the one given as a reward stays.
    // The Anvil is dropped although it carries the same reward source.
    EXPECT_THAT(enter().preGameBoosters, ElementsAre(given));
    // One that the caller gives free, as a level flow does a developer's boosters, is taken all the same.
    EXPECT_THAT(enter({chosen}).preGameBoosters, ElementsAre(chosen, given));
    EXPECT_THAT(player.Game().State().levelSession->sessionConfig.preGameBoosters, ElementsAre(chosen, given));
    Gain("BST_Bomb", 1);
    EXPECT_THAT(enter().preGameBoosters, ElementsAre(chosen, given));
    // With this flag the level takes no boosters at all, not even the owned or the given bomb.
    player.level->allowSkipPregameBoosters = true;
    player.level->fixedSeeds = {11, 22};
    EXPECT_THAT(enter().preGameBoosters, IsEmpty());
    EXPECT_THAT(enter().randomSeed, testing::AnyOf(11, 22));

    player.Game().Cheats().EnterLevel(handler);
    EXPECT_FALSE(player.Game().IsLevelSessionCounted()) << "a cheat session's end is kept from the handler";
    EXPECT_TRUE(player.Game().LevelCompleted(handler, LevelOutcome::Unplayed()).isCompleted);
    EXPECT_FALSE(player.Game().IsLevelSessionCounted()) << "no session";
    // Completing the cheat session ends it but moves no progress. With the session gone, another
    // completion throws.
    EXPECT_EQ(player.Game().SagaProgress(), 0);
    EXPECT_THAT([&] { player.Game().LevelCompleted(handler, {}); },
                ThrowsWith("Trying to complete non-existing level session"));

    // A session that counts reports what the handler's operation gave.
    enter();
    EXPECT_TRUE(player.Game().IsLevelSessionCounted());
    const std::optional<MetaGameRewards> gave =
        player.Game().LevelCompleted(handler, LevelOutcome::Unplayed()).rewardsGiven;
    EXPECT_EQ(player.Game().SagaProgress(), 1);
    ASSERT_TRUE(gave);
    EXPECT_FALSE(gave->consumables.empty());
}

TEST(Failures, ReachTheTunerAndStartOverWithEachDayAndEachWin) {
    SamplePlayer player(
        SampleConfiguration([](MasterConfiguration& master) { master.clientConfig.dayCheckHourOffset = 14; }));
    const auto tunerState = [&] { return *player.state.levelSession->sessionConfig.dynamicTunerState; };
    // Four losses leave a count of two, because movesLeft decides whether a loss counts.
    for (const int movesLeft : {0, 0, 3, 3}) player.PlayLevel(0, {.movesLeft = movesLeft});
    EXPECT_EQ(tunerState().newDayFailures, 2);

    // With the day's turn moved by the offset of 14, two hours reach a new day. That clears the
    // day's own count, while the overall count of 2 stays until a win.
    player.clock.Advance(TimeSpan::FromHours(2));
    player.Restart();
    player.PlayLevel(0, {});
    EXPECT_EQ(tunerState().failures, 2);
    EXPECT_EQ(tunerState().newDayFailures, 0);
    EXPECT_THAT(tunerState().triggers, ElementsAre(DynamicTunerTrigger::NewDayFirstLevelFail));

    player.PlayLevel(0);
    player.PlayLevel(0, {});
    EXPECT_EQ(tunerState().failures, 0);
    EXPECT_THAT(tunerState().triggers, IsEmpty());
}

}  // namespace

}  // namespace quillby::test
