/*
 * Uses power-ups on small boards and checks who may use them, what they cost and which cells they
 * change. Most tests ask the logic whether a use is allowed, play it, and compare the board and
 * layers once everything has settled; refused uses must fail with a given message. Where payment
 * matters, a purse is handed to the game by pointer, so it is declared first and outlives the
 * game.
 */
#include <gmock/gmock.h>

#include "shared/rules/game_stats.h"
#include "tests/support/rules/fails_with.h"
#include "tests/support/rules/test_game.h"

namespace quillby::test {
namespace {

using namespace rules;
using namespace testing;

// A purse that holds the same number of everything.
struct Purse final : IMetaGameInventory {
    explicit Purse(int amount) : amount(amount) {}
    void GainConsumables(const std::string&, int64_t, ConsumableGainType) override {}
    void LoseConsumables(const std::string&, int64_t lost) override { amount -= lost; }
    int64_t GetConsumables(const std::string&) override { return amount; }
    bool CanPay(const std::string&, int64_t price) override { return amount >= price; }
    // Prices given as a balance are always refused; only the overload that takes a price looks at
    // the amount.
    bool CanPay(const ConsumableBalance&) override { return false; }
    bool CanPay(std::span<const ConsumableBalance>) override { return false; }
    std::optional<ItemBundle> PurchaseSoftIAP(const std::string&) override { return {}; }
    void ActivateConsumables() override {}

    int64_t amount;
};

TEST(PowerUps, CostTheirPriceButNoMove) {
    Purse purse(1);
    TestGame game(TestLevel("RGB").NoRefill(), {.inventory = &purse});
    EXPECT_TRUE(game.logic.CanActivatePowerUp(PowerUpType::Hammer, 0, 0));
    game.Hammer({0, 0});
    EXPECT_EQ(game.logic.MovesLeft(), 20);
    EXPECT_EQ(game.logic.MovesMade(), 0);
    EXPECT_THAT(game.logic.GameStats().powerUpActivations, ElementsAre(Pair(PowerUpType::Hammer, 1)));

    // The first hammer took the only unit, so a tile that could be hit is now refused for want of
    // payment.
    EXPECT_FALSE(game.logic.CanActivatePowerUp(PowerUpType::Hammer, 1, 0));
    EXPECT_FAILS_WITH(game.Hammer({1, 0}), "Cannot pay to activate power-up");
}

TEST(PowerUps, ATutorialPrescribesOneAndMakesItFree) {
    TestLevel level = TestLevel("RGB").NoRefill();
    ForcedMove move;
    move.powerUp = PowerUpType::Hammer;
    move.toX = 1;
    level.Board().forcedMoves = {{.moves = {move}}};
    Purse purse(0);
    TestGame game(level, {.inventory = &purse});

    EXPECT_TRUE(game.logic.CanActivatePowerUp(PowerUpType::Hammer, 1, 0));
    // The purse is empty throughout, so the hammer is free at the prescribed cell and refused at
    // any other while the move is pending.
    EXPECT_FALSE(game.logic.CanActivatePowerUp(PowerUpType::Hammer, 2, 0));
    EXPECT_FALSE(game.logic.CanSwap(0, 0, 1, 0, true));
    EXPECT_FAILS_WITH(game.Use(PowerUpType::Sledgehammer, {1, 0}),
                      "Activating power-up during forced move: Sledgehammer");
    game.Hammer({1, 0});
    // With the prescribed hammer used, a second one works elsewhere although the purse still holds
    // nothing.
    game.Hammer({2, 0});
    EXPECT_EQ(game.Board(), "R..");
}

TEST(PowerUps, AHammerReachesTheLayerOnlyThroughATileThatItDestroys) {
    TestGame game(TestLevel("x", {{'x', WithHp(TileType::CaseFile, 2)}}).Layers("d").NoRefill());
    game.Hammer({0, 0});
    // The first letter is the tile and the second its dust: one hit leaves the tile with 1 of 2
    // hit points and the dust untouched.
    EXPECT_EQ(game.Board() + game.LayerMap(LayerType::Dust), "xx");
    game.Hammer({0, 0});
    EXPECT_EQ(game.Board() + game.LayerMap(LayerType::Dust), "..");
    // Neither tile nor layer is left to hit.
    EXPECT_FALSE(game.logic.CanActivatePowerUp(PowerUpType::Hammer, 0, 0));
}

TEST(PowerUps, ASledgehammerClearsACrossAndCarriesCarpetPastWhatStopsIt) {
    TestGame game(
        TestLevel("==R==/GxBP#/==O==", {{'x', WithHp(TileType::CaseFile, 2)}}).Layers("...../..cd./.....").NoRefill());
    game.Use(PowerUpType::Sledgehammer, {2, 1});
    EXPECT_EQ(game.Board(), "##.##/.x..#/##.##");
    // Carpet starts in the middle and reaches the ends of the cross. It skips (1, 1), where the
    // case file survives with one hit point, but still lands beyond it at (0, 1). The cell at (3,
    // 1) loses its tile and gets no carpet, as dust lay there.
    EXPECT_EQ(game.LayerMap(LayerType::Carpet), "..x../x.x../..x..");
}

TEST(PowerUps, AGloveSwapsWithoutAMatchAndWithoutFiring) {
    TestGame game(TestLevel("R*B").NoRefill());
    // A glove needs a second cell, so asking about one cell alone gives false.
    EXPECT_FALSE(game.logic.CanActivatePowerUp(PowerUpType::Glove, 0, 0));
    game.Play(ActivatePowerUpCommand(PowerUpType::Glove, 0, 0, 1, 0));
    EXPECT_EQ(game.Board(), "*RB");
    EXPECT_FAILS_WITH(game.Use(PowerUpType::Glove, {0, 0}), "Cannot activate by tapping: Glove");
    EXPECT_FAILS_WITH(game.Play(ActivatePowerUpCommand(PowerUpType::Hammer, 0, 0, 1, 0)),
                      "Cannot activate by swiping: Hammer");
}

}  // namespace
}  // namespace quillby::test
