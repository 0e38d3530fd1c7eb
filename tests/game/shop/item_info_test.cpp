// The item info popup: which pack it sells, what it shows, and what a purchase from it gives.

#include "engine/ui/text.h"
#include "game/shop/consumable_item_view.h"
#include "game/shop/inventory_system.h"
#include "game/shop/item_info_popup.h"
#include "game/shop/shop_popup.h"
#include "shared/config/client/client_configuration.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/meta_game_cheats.h"
#include "tests/support/game/game_test.h"

namespace quillby::test {
namespace {

using namespace game;

constexpr char LENS[] = "BST_Disco";

// The tests work on the booted game's own configuration and balances: they set amounts and packs
// first, open the popup, then read its named elements and the balances afterwards. The content's
// pack of 3 lenses costs 900 coins, which the expected balances rest on.
class ItemInfoTest : public GameTest {
protected:
    void SetUp() override {
        BootToWorld();
        ArriveOnTheMap();
    }

    // A reference to the live configuration, so packs and prices changed through it are changed
    // for the game as well.
    static EconomyConfiguration& Economy() { return GetPlayer().MasterConfiguration()->economyConfig; }

    // Sets the balance outright and does not add to it: with 100 coins held, Hold(Coins, 2000)
    // leaves 2000.
    static void Hold(const std::string& type, int64_t amount) { GetMetaGame().Cheats().SetConsumables(type, amount); }

    // Besides the content's pack of 3 lenses, packs of 5 and 1, listed largest first.
    static void SellLensPacksOfOneAndFive() {
        auto& packs = Economy().iapItemConfig.inventoryPackages;
        SoftIAP five{{"BST_Disco_5", {{LENS, 5}}}};
        five.price = {ConsumableType::Coins, 1400};
        SoftIAP one{{"BST_Disco_1", {{LENS, 1}}}};
        one.price = {ConsumableType::Coins, 300};
        // Put in front so that the order works against the popup: taking the first pack that
        // covers a shortfall of 2 would give 5, not 3.
        packs.insert(packs.begin(), five);
        packs.push_back(one);
    }

    // The name must belong to an element that has a Text, as neither lookup is checked.
    static std::string TextOf(Ref<SceneElement> popup, std::string_view name) {
        return popup->FindDescendant(name)->GetComponent<Text>()->GetText();
    }

    // Asks about the whole hierarchy, so an element under a hidden parent does not count as shown.
    static bool Shows(Ref<SceneElement> popup, std::string_view name) {
        return popup->FindDescendant(name)->IsActiveInHierarchy();
    }

    static void SetStreamlined(bool on) {
        auto& client = GetPlayer().MasterConfiguration()->clientConfig;
        // The switch lives in the optional out-of-moves settings, which must exist before it can
        // be set.
        if (!client.oomV2) client.oomV2.emplace();
        client.oomV2->useStreamlinedShopFlow = on;
    }
};

TEST_F(ItemInfoTest, SellsTheSmallestPackThatCoversTheShortfall) {
    SellLensPacksOfOneAndFive();
    Hold(LENS, 1);
    const struct {
        std::optional<int64_t> required;
        std::string pack;
    } cases[] = {
        {std::nullopt, "BST_Disco_1"},  // From a booster button: the smallest.
        {3, "BST_Disco_3"},             // Short of 2.
        {5, "BST_Disco_5"},             // Short of 4.
        {1, "BST_Disco_1"},             // Short of none.
    };
    for (const auto& [required, pack] : cases) {
        const Ref<ItemInfoPopup> popup = PopupHost::Show<ItemInfoPopup>();
        // The balance carries the whole amount required, not what is missing: with 1 lens held, a
        // required 3 is a shortfall of 2. No value means that no price is being asked.
        const std::optional<ConsumableBalance> balance =
            required ? std::optional(ConsumableBalance{LENS, *required}) : std::nullopt;
        popup->SetConsumable(LENS, true, balance);
        Wait(0.5);
        ASSERT_TRUE(popup->OfferedPack());
        EXPECT_EQ(popup->OfferedPack()->id, pack);
        // The last character of the id is the pack's size, so "BST_Disco_3" reads "x3". This holds
        // for sizes of one digit only.
        EXPECT_EQ(TextOf(popup, "Pack"), "x" + pack.substr(pack.size() - 1));
        // "Required" and "Held" exclude each other: a price shows held against required, as in
        // "1/3", and without a price only the held amount is shown.
        EXPECT_EQ(Shows(popup, "Required"), required.has_value()) << pack;
        EXPECT_EQ(Shows(popup, "Held"), !required) << pack;
        if (required) EXPECT_EQ(TextOf(popup, "Required"), fmt::format("1/{}", *required));
        EXPECT_TRUE(Shows(popup, "Buy"));
        PopupHost::CloseAll();
        Wait(0.5);
    }

    // More than any pack holds: the consumable is explained, and nothing is for sale.
    const Ref<ItemInfoPopup> popup = ItemInfoPopup::ShowPrice({LENS, 9});
    Wait(0.5);
    // 9 required less 1 held leaves 8, and the largest pack has 5.
    EXPECT_FALSE(popup->OfferedPack());
    EXPECT_FALSE(Shows(popup, "Buy"));
    EXPECT_EQ(TextOf(popup, "Required"), "1/9");
}

TEST_F(ItemInfoTest, ABuyGivesThePackAndTellsTheButtonBeforeClosing) {
    Hold(LENS, 0);
    Hold(ConsumableType::Coins, 1000);
    const Ref<ItemInfoPopup> popup = PopupHost::Show<ItemInfoPopup>();
    popup->SetConsumable(LENS, true, std::nullopt);
    std::vector<std::string> heard;
    popup->OnPurchased.Add(popup, [&](const SoftIAP& iap) {
        heard.push_back(iap.id);
        // Checked inside the handler, because by the time the waits are over the popup has closed
        // and the order could no longer be seen.
        EXPECT_FALSE(popup->IsDisappearing());
    });
    Wait(0.5);
    Click(popup->FindDescendant("Buy"));
    Wait(0.8);
    EXPECT_THAT(heard, testing::ElementsAre("BST_Disco_3"));
    EXPECT_EQ(GetMetaGame().GetConsumables(LENS), 3);
    // 1000 coins less the pack's 900.
    EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::Coins), 100);
    EXPECT_FALSE(popup);
}

// The 1000 coins cover the price of 900 when the popup opens, so it is the later rise to 5000 that
// makes the purchase fail. A refusal must leave both balances as they were, log one error and keep
// the popup open.
TEST_F(ItemInfoTest, APackThatTheMetaGameRefusesGivesNothingAndIsNotAnnounced) {
    Hold(LENS, 0);
    Hold(ConsumableType::Coins, 1000);
    const Ref<ItemInfoPopup> popup = ItemInfoPopup::ShowPrice({LENS, 1});
    int heard = 0;
    popup->OnPurchased.Add(popup, [&](const SoftIAP&) { ++heard; });
    Wait(0.5);
    // A configuration that arrives while the popup is open raises the pack's price beyond the player's coins.
    for (SoftIAP& pack : Economy().iapItemConfig.inventoryPackages) {
        if (pack.id == "BST_Disco_3") pack.price.amount = 5000;
    }
    Click(popup->FindDescendant("Buy"));
    Wait(0.8);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Soft IAP purchase failed")));
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(popup);
    EXPECT_EQ(GetMetaGame().GetConsumables(LENS), 0);
    EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::Coins), 1000);
}

// With 100 coins against a price of 900, the purchase opens the coin shop over the popup instead
// of failing. The coins are looked at again when the shop closes, and that decides whether the
// pack is bought.
TEST_F(ItemInfoTest, WithTheStreamlinedFlowAShortPlayerBuysOnceTheCoinShopClosesWithEnough) {
    SetStreamlined(true);
    Hold(LENS, 0);
    Hold(ConsumableType::Coins, 100);
    const Ref<ItemInfoPopup> popup = ItemInfoPopup::ShowPrice({LENS, 1});
    Wait(0.5);
    popup->PurchaseClicked();
    Wait(0.5);
    const Ref<ShopPopup> shop = PopupHost::Get<ShopPopup>();
    ASSERT_TRUE(shop);
    EXPECT_TRUE(popup);

    // Still too few when it closes: nothing happens, and the popup stays.
    shop->Close();
    Wait(0.8);
    EXPECT_TRUE(popup);
    EXPECT_EQ(GetMetaGame().GetConsumables(LENS), 0);

    // The first attempt ended with the shop's closing, so the player has to ask again.
    popup->PurchaseClicked();
    Wait(0.5);
    ASSERT_TRUE(PopupHost::Get<ShopPopup>());
    // The coins must arrive before the shop closes, since closing it is what sets off the
    // purchase. 2000 less 900 leaves the 1100 expected below.
    Hold(ConsumableType::Coins, 2000);
    PopupHost::Get<ShopPopup>()->Close();
    Wait(0.8);
    EXPECT_EQ(GetMetaGame().GetConsumables(LENS), 3);
    EXPECT_EQ(GetMetaGame().GetConsumables(ConsumableType::Coins), 1100);
    EXPECT_FALSE(popup);
}

// Losing a consumable and announcing the change are separate steps, and the line is read right
// after the announcement without a wait, so it has to update within that call.
TEST_F(ItemInfoTest, TheLineFollowsTheAmountAndSaysWhenItRunsOut) {
    Hold(LENS, 2);
    const Ref<ItemInfoPopup> popup = PopupHost::Show<ItemInfoPopup>();
    popup->SetConsumable(LENS, false, std::nullopt);
    const Ref<ConsumableItemView> line = popup->ItemView();
    ASSERT_TRUE(line);
    std::vector<Ref<ConsumableItemView>> removed;
    line->OnRemoved.Add(line, [&](Ref<ConsumableItemView> view) { removed.push_back(view); });
    Wait(0.5);
    EXPECT_EQ(line->Id(), LENS);
    EXPECT_EQ(TextOf(popup, "Amount"), "2");

    GetMetaGame().LoseConsumables(LENS, 1);
    InventorySystem::Instance()->NotifyConsumablesUpdated();
    EXPECT_EQ(TextOf(popup, "Amount"), "1");
    EXPECT_TRUE(removed.empty());

    GetMetaGame().LoseConsumables(LENS, 1);
    InventorySystem::Instance()->NotifyConsumablesUpdated();
    EXPECT_EQ(TextOf(popup, "Amount"), "0");
    EXPECT_EQ(line->Amount(), 0);
    // Heard once, at zero: the step from 2 to 1 left the list empty.
    EXPECT_THAT(removed, testing::ElementsAre(line));
}

TEST(ItemInfoDescription, ATemporaryEffectsFactorRoundsHalvesToEven) {
    // The factor is 1 + percent / 100 to one decimal, and a tie goes to the even digit: 25 gives
    // 1.25 and so 1.2, 35 gives 1.35 and so 1.4, 45 gives 1.45 and so 1.4. A negative percentage
    // follows the same rule: -25 gives 0.75 and so 0.8.
    const std::pair<int, float> cases[] = {{0, 1.0f},  {25, 1.2f}, {35, 1.4f},  {45, 1.4f},
                                           {50, 1.5f}, {15, 1.2f}, {100, 2.0f}, {-25, 0.8f}};
    for (const auto& [percent, factor] : cases)
        EXPECT_FLOAT_EQ(ItemInfoPopup::MultiplierOf(percent), factor) << percent;
}

TEST_F(ItemInfoTest, EveryFormIsWordedAndHasAWayOut) {
    Hold(LENS, 1);
    // The three ways to fill the popup: a price to meet, a consumable without a price, and a given
    // pack. They are kept as functions so that each popup is opened only when its turn comes.
    const std::function<Ref<Popup>()> forms[] = {
        [] { return ItemInfoPopup::ShowPrice({LENS, 3}); },
        [] {
            const Ref<ItemInfoPopup> popup = PopupHost::Show<ItemInfoPopup>();
            popup->SetConsumable("PWR_Hammer", true, std::nullopt);
            return popup;
        },
        [] {
            const Ref<ItemInfoPopup> popup = PopupHost::Show<ItemInfoPopup>();
            // The content must hold this pack and its consumable, as both lookups are dereferenced
            // at once.
            const SoftIAP& pack = *Economy().GetSoftIAP("PWR_Glove_3");
            popup->SetIAP(pack, *Economy().FindConsumable("PWR_Glove"), nullptr, {"PWR_Glove", 0});
            return popup;
        },
    };
    for (const auto& show : forms) ExpectWordedAndDismissible(show, "Close");
}

}  // namespace
}  // namespace quillby::test
