// The shop, the purchased popup and the out-of-energy popup against the built content and the stand-in store.

#include <set>

#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/backend/sdk/session_manager.h"
#include "game/content/content_database.h"
#include "game/content/data/catalogs.h"
#include "game/content/data/consumable_data.h"
#include "game/content/localization/localized_text.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/shop/inventory_system.h"
#include "game/shop/offer_popup.h"
#include "game/shop/offer_system.h"
#include "game/shop/out_of_energy_popup.h"
#include "game/shop/product_purchase_popup.h"
#include "game/shop/shop_popup.h"
#include "game/widgets/consumable_amount_label.h"
#include "game/widgets/energy_bar.h"
#include "game/widgets/message_popup.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/meta_game_cheats.h"
#include "standins/device/commerce.h"
#include "tests/support/game/game_test.h"

namespace quillby::test {
namespace {

using namespace game;

// Each test starts on the map of a booted world, so the top bar and its counters are there before
// a shop or popup opens. Widgets are found by their names in the scene, such as "Goods", "Panel"
// or "Price", so renaming one in the built content has to be matched here.
class ShopTest : public GameTest {
protected:
    void SetUp() override {
        BootToWorld();
        ArriveOnTheMap();
    }

    // The products on the shelf, in order: large tiles, then the small ones.
    static std::vector<std::string> Shelf() {
        // Reads the tiles as they stand at the moment of the call and needs an open shop, since
        // the result of Find is used unchecked. The tile that offers more goods is another
        // component and never appears in this list.
        std::vector<std::string> ids;
        for (const Ref<HardIAPShopItem>& tile : Find("Goods")->GetComponentsInChildren<HardIAPShopItem>()) {
            ids.push_back(tile->GetContentValue<HardIAP>("iap").id);
        }
        return ids;
    }

    // The amount the player owns, not the one the top bar shows. The two differ while bought coins
    // are still to fly, and the tests below compare them.
    static int64_t Coins() { return InventorySystem::Instance()->GetAmount(ConsumableType::Coins); }
};

TEST_F(ShopTest, OpensOnTheHighlightedGoodsAndShowsTheRestOnAsking) {
    const Ref<ShopPopup> shop = ShopPopup::OpenCoinShop(ShopOpenSource::ShopButton, {});
    ASSERT_TRUE(shop);
    Wait(0.5);
    EXPECT_THAT(Shelf(), testing::ElementsAre("DetectiveKit", "CoinsSmall", "CoinsMedium", "CoinsLarge"));
    EXPECT_TRUE(Find("Goods")->GetComponentInChildren<MoreIAPShopItems>());

    // Rebuilt in the same frame: the tiles that it replaces are gone at once.
    shop->MoreItemsClicked();
    // Read with no frame in between on purpose: if the four old tiles lingered beside the six new
    // ones, ten ids would come back here. The full page puts CaseFile second and CoinsHuge last.
    EXPECT_THAT(Shelf(), testing::ElementsAre("DetectiveKit", "CaseFile", "CoinsSmall", "CoinsMedium", "CoinsLarge",
                                              "CoinsHuge"));
    EXPECT_FALSE(Find("Goods")->GetComponentInChildren<MoreIAPShopItems>());
    EXPECT_EQ(GetPlayer().Data().localData.analytics.moreOffersClicks, 1);
}

TEST_F(ShopTest, ATileShowsWhatItsProductBrings) {
    ShopPopup::OpenCoinShop(ShopOpenSource::ShopButton, {});
    Wait(0.5);
    const auto tiles = Find("Goods")->GetComponentsInChildren<HardIAPShopItem>();
    ASSERT_FALSE(tiles.empty());
    const Ref<HardIAPShopItem> kit = tiles.front();
    // Tiles are picked by position, so the id is checked first; a changed order then stops the
    // test here instead of failing it on another product's contents.
    ASSERT_EQ(kit->GetContentValue<HardIAP>("iap").id, "DetectiveKit");
    // All nine kinds, the lives as their duration.
    for (const char* kind :
         {"Lives", "Glove", "Hammer", "Sledgehammer", "Disco", "DoubleButterfly", "RocketBomb", "Bomb", "Rocket"}) {
        EXPECT_TRUE(kit->FindDescendant(kind)->IsActiveSelf()) << kind;
    }
    // Each kind has a picture of its own.
    std::set<const Sprite*> pictures;
    for (const char* kind :
         {"Lives", "Glove", "Hammer", "Sledgehammer", "Disco", "DoubleButterfly", "RocketBomb", "Bomb", "Rocket"}) {
        pictures.insert(kit->FindDescendant(kind)->FindChild("Icon")->GetComponent<Image>()->GetSprite().Get());
    }
    // The set keeps one entry per sprite, so two kinds that shared a picture would leave eight.
    EXPECT_EQ(pictures.size(), 9u);
    EXPECT_EQ(kit->FindDescendant("Lives")->GetComponentInChildren<Text>()->GetText(), "2h");
    EXPECT_EQ(kit->FindDescendant("Price")->GetComponent<Text>()->GetText(), "$9.99");

    // Only what the product brings: the case file has coins, hammers and lenses.
    ShopPopup::Instance()->MoreItemsClicked();
    // Position 1 is CaseFile only now that the whole range is shown; on the first page the same
    // position holds CoinsSmall.
    const Ref<HardIAPShopItem> caseFile = Find("Goods")->GetComponentsInChildren<HardIAPShopItem>()[1];
    ASSERT_EQ(caseFile->GetContentValue<HardIAP>("iap").id, "CaseFile");
    for (const auto& [kind, shown] :
         {std::pair{"Hammer", true}, {"Disco", true}, {"Lives", false}, {"Bomb", false}, {"Glove", false}}) {
        // A tile carries an element for kinds its product lacks as well, merely switched off. That
        // is why the lookup is expected to succeed even where the answer is false.
        EXPECT_EQ(caseFile->FindDescendant(kind)->IsActiveSelf(), shown) << kind;
    }
}

// At every shape of screen a tile's bonus stands clear of its ribbon, and one product alone is the best value.
TEST_F(ShopTest, BadgesStandClearOfRibbonsAndOneProductIsTheBestValue) {
    // The shapes run from 1.33 to 1 (1024x768) through 1.78 (1334x750) to 2.37 (2560x1080). The
    // size is set before the shop opens, so the popup is laid out for it from the start.
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        const Ref<ShopPopup> shop = ShopPopup::OpenCoinShop(ShopOpenSource::ShopButton, {});
        Wait(0.5);
        shop->MoreItemsClicked();
        Wait(0.8);
        int bestValues = 0, bonuses = 0;
        for (const Ref<HardIAPShopItem>& tile : Find("Goods")->GetComponentsInChildren<HardIAPShopItem>()) {
            const std::string id = tile->GetContentValue<HardIAP>("iap").id;
            // The tag is compared as its localization key, the one GetTagLocalizationKey gives for
            // BestValue. It is counted ahead of the skips below, so a best value without a bonus
            // still counts.
            if (tile->GetContentValue<std::string>("tag") == "SHOP/bestValue") ++bestValues;
            const Ref<SceneElement> ribbon = tile->FindChild("Ribbon");
            const Ref<SceneElement> bonus = tile->FindChild("Bonus");
            if (!bonus->IsActiveSelf()) continue;
            // Counted before the ribbon is looked at, so a bonus on a tile without a ribbon is
            // still among the three expected.
            ++bonuses;
            if (!ribbon->IsActiveSelf()) continue;
            EXPECT_FALSE(RectTransform::Of(ribbon)->WorldRect().Overlaps(RectTransform::Of(bonus)->WorldRect()))
                << id << " at " << width << "x" << height;
        }
        // These counts also keep the overlap check from passing for want of anything to compare:
        // were no badge shown, each tile would have been skipped.
        EXPECT_EQ(bestValues, 1) << width << "x" << height;
        EXPECT_EQ(bonuses, 3) << width << "x" << height;
        // The line of the test store stands between the shelf and the panel's lower border, touching neither.
        const Rect panel = RectTransform::Of(shop->FindChild("Panel"))->WorldRect();
        const Rect line = RectTransform::Of(shop->FindDescendant("TestStore"))->WorldRect();
        const Rect shelf = RectTransform::Of(shop->FindDescendant("Shelf"))->WorldRect();
        // The border is taken as 2.5% of the panel's height, so a panel 800 high keeps 20 clear at
        // the bottom. Y grows upwards here: Min is the lower edge, and the line's Max must stay at
        // or below the shelf's Min.
        const float border = panel.Size().y * 0.025f;
        EXPECT_GE(line.Min().y, panel.Min().y + border) << width << "x" << height;
        EXPECT_LE(line.Max().y, shelf.Min().y) << width << "x" << height;
        // Closed and given time to go, so that the next size's Find("Goods") does not land on this
        // shop's tiles.
        PopupHost::CloseAll();
        Wait(0.5);
    }
}

// The highlighted goods and the whole range each fit the shelf at every shape of screen: no card is cut at its edge.
TEST_F(ShopTest, EveryCardOfBothPagesStandsWholeOnTheShelf) {
    for (const auto& [width, height] : {std::pair{1334, 750}, {1024, 768}, {2560, 1080}}) {
        Screen::SetSize(width, height);
        const Ref<ShopPopup> shop = ShopPopup::OpenCoinShop(ShopOpenSource::ShopButton, {});
        // The order matters: both pages are measured in one shop, and the click leads from the
        // highlighted goods to the whole range.
        for (const bool full : {false, true}) {
            if (full) shop->MoreItemsClicked();
            Wait(0.8);
            const Rect window = RectTransform::Of(shop->FindDescendant("Window"))->WorldRect();
            // Held by their common base, so the product tiles and the tile that offers more go
            // through the same check.
            std::vector<Ref<SceneElement>> cards;
            for (const Ref<HardIAPShopItem>& tile : Find("Goods")->GetComponentsInChildren<HardIAPShopItem>())
                cards.push_back(tile);
            for (const Ref<MoreIAPShopItems>& more : Find("Goods")->GetComponentsInChildren<MoreIAPShopItems>())
                cards.push_back(more);
            for (const Ref<SceneElement>& card : cards) {
                const Rect rect = RectTransform::Of(card)->WorldRect();
                // Only the left and right edges are compared, against the window the goods are
                // seen through; a card that stands too high or too low is not noticed here.
                EXPECT_TRUE(rect.Min().x >= window.Min().x && rect.Max().x <= window.Max().x)
                    << card->Name() << (full ? " of the whole range" : "") << " at " << width << "x" << height;
            }
            // The first page has four products and the tile that offers more, five cards in all.
            // The whole range has six products and no such tile.
            EXPECT_EQ(cards.size(), full ? 6u : 5u) << width << "x" << height;
        }
        PopupHost::CloseAll();
        Wait(0.5);
    }
}

TEST_F(ShopTest, NamesAndAmountsOfProducts) {
    // The part from the dot on is dropped, so a variant such as "CoinsSmall.var20" shares the
    // wording of "CoinsSmall" and needs no key of its own.
    EXPECT_EQ(HardIAPShopItem::GetLocalizationName("CoinsSmall.var20"), "SHOP/HardIAPs/CoinsSmall");
    EXPECT_EQ(HardIAPShopItem::GetLocalizationName("CoinsSmall"), "SHOP/HardIAPs/CoinsSmall");
    EXPECT_EQ(HardIAPShopItem::GetTagLocalizationKey(HardIAPShopItemConfig::Tag::BestValue), "SHOP/bestValue");
    EXPECT_EQ(HardIAPShopItem::GetTagLocalizationKey(HardIAPShopItemConfig::Tag::None), "");

    // A duration at the end of the id is split off and takes the place of the amount:
    // "TAL_InfiniteLives_2h" with 1 gives the type "TAL_InfiniteLives" and the text "2h". An id
    // without one keeps its number, so the value holds either a string or an integer, and the
    // caller must ask for the right one.
    const auto [livesType, lives] = HardIAPShopItem::GetFilteredConsumableTypeAndAmount({"TAL_InfiniteLives_2h", 1});
    EXPECT_EQ(livesType, "TAL_InfiniteLives");
    EXPECT_EQ(lives.As<std::string>(), "2h");
    const auto [bombType, bombs] = HardIAPShopItem::GetFilteredConsumableTypeAndAmount({"BST_Bomb", 3});
    EXPECT_EQ(bombType, "BST_Bomb");
    EXPECT_EQ(bombs.As<int64_t>(), 3);
}

// The coins belong to the player as soon as the popup shows, while the counter holds the old
// amount until they have landed. Confirming and the back key must both end in that flight.
TEST_F(ShopTest, BoughtCoinsFlyIntoTheCounterOnceConfirmedOrClosed) {
    const Ref<MainHUDTopBar> bar = MainHUDTopBar::Instance();
    ASSERT_TRUE(bar);
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "confirm");
        // Read anew in each round, as the first one leaves the player 1005 coins richer.
        const int64_t before = Coins();
        ShopPopup::OpenCoinShop(ShopOpenSource::ShopButton, {});
        Wait(0.5);
        // The store's answer is queued before the button is pressed, one for each round's
        // purchase.
        Device().store->script.push_back(standins::Store::Script::Buy);
        Find("Goods")->GetComponentsInChildren<HardIAPShopItem>()[1]->PurchaseButtonPressed();  // CoinsSmall

        Ref<ProductPurchasePopup> purchased;
        // The assignment inside the condition is meant: it keeps the popup that ended the wait,
        // for the steps below.
        Reach("the purchased popup",
              [&] { return static_cast<bool>(purchased = PopupHost::Get<ProductPurchasePopup>()); });
        EXPECT_EQ(Coins(), before + 1000);
        EXPECT_EQ(bar->CoinCounter()->Value(), before);
        Wait(0.5);
        if (byBackKey) {
            Press(Key::Escape);
        } else {
            purchased->ConfirmClicked();
        }
        // The reference turns false once the popup is gone. The counter is read straight after, so
        // the popup must not go before the coins have landed.
        Reach("the coins' flight", [&] { return !purchased; });
        EXPECT_EQ(bar->CoinCounter()->Value(), before + 1000);
        EXPECT_TRUE(PopupHost::IsOpen<ShopPopup>());
        // The counter follows the coins again.
        GetMetaGame().Cheats().SetConsumables(ConsumableType::Coins, before + 1005);
        // The cheat changes the amount and this call announces it. The target is 1005 above the
        // start, not 1000, so a counter stuck at the end of the flight is told from one that
        // follows again.
        InventorySystem::Instance()->NotifyConsumablesUpdated();
        Reach("the counter's new amount", [&] { return bar->CoinCounter()->Value() == before + 1005; }, 5);
        PopupHost::CloseAll();
        Wait(0.5);
    }
}

// The popup holds the counter back while its coins are to fly, so it must let go however it ends.
// One round sweeps it away untouched, the other in mid-flight.
TEST_F(ShopTest, APurchasedPopupSweptAwayBeforeOrDuringItsFlightLeavesTheCounterFollowingTheCoins) {
    const Ref<MainHUDTopBar> bar = MainHUDTopBar::Instance();
    ASSERT_TRUE(bar);
    const HardIAP product{{"CoinsSmall", {{"Coins", 1000}}}, "quillby.coins.small"};
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "while the coins fly" : "before confirming");
        const int64_t before = Coins();
        // No store takes part: the cheat credits what a purchase would have brought. No
        // notification follows, and the popup opens next, so the counter is still expected to show
        // the old amount.
        GetMetaGame().Cheats().SetConsumables(ConsumableType::Coins, before + 1000);
        const Ref<ProductPurchasePopup> popup = ProductPurchasePopup::ShowProductPurchased(product, false);
        Wait(0.5);
        EXPECT_EQ(bar->CoinCounter()->Value(), before);
        if (confirmed) {
            popup->ConfirmClicked();
            // Long enough for the flight to begin, short enough that the sweep below catches it
            // under way.
            Wait(0.1);
        }
        // As the end of a week does to every popup.
        PopupHost::CloseAll();
        Wait(0.5);
        GetMetaGame().Cheats().SetConsumables(ConsumableType::Coins, before + 1005);
        InventorySystem::Instance()->NotifyConsumablesUpdated();
        // A counter still held by the popup that was swept away would never get here, and the wait
        // would fail.
        Reach("the counter's new amount", [&] { return bar->CoinCounter()->Value() == before + 1005; }, 5);
    }
}

TEST_F(ShopTest, APurchasedPopupShowsOnlyTheItemsOfItsProduct) {
    // The product is made up on the spot, so the popup has to take its contents from what it is
    // handed: 500 coins and one bomb.
    const HardIAP product{{"CaseFile", {{"Coins", 500}, {"BST_Bomb", 1}}}, "quillby.bundle.casefile"};
    const Ref<ProductPurchasePopup> popup = ProductPurchasePopup::ShowProductPurchased(product, false);
    Wait(0.5);
    EXPECT_TRUE(popup->FindDescendant("Bomb")->IsActiveSelf());
    for (const char* other :
         {"Lives", "Glove", "Hammer", "Sledgehammer", "Disco", "DoubleButterfly", "RocketBomb", "Rocket"}) {
        EXPECT_FALSE(popup->FindDescendant(other)->IsActiveSelf()) << other;
    }
    // Inactive labels are passed over, so the text compared is one the player can see.
    EXPECT_EQ(popup->FindDescendant("Coins")->GetComponentInChildren<Text>(Inactive::Skip)->GetText(), "500");
}

TEST_F(ShopTest, OutOfEnergyClosesOnceThereIsEnergyUnlessKeptOpen) {
    std::vector<bool> cancels;
    // The callback writes to the vector through a reference, so the vector is declared first and
    // outlives it. Matching exactly one false shows that the popup reported its end once.
    const Callback<bool> cancel = [&](bool value) { cancels.push_back(value); };
    GetMetaGame().Cheats().SetConsumables(ConsumableType::Energy, 2);
    const Ref<OutOfEnergyPopup> gone = PopupHost::Show<OutOfEnergyPopup>({{"OnCancel", cancel}});
    Wait(0.5);
    EXPECT_FALSE(gone);
    EXPECT_THAT(cancels, testing::ElementsAre(false));

    // With the same two units of energy, keepOpen alone makes the difference: the popup stays and
    // shows the count.
    const Ref<OutOfEnergyPopup> kept = PopupHost::Show<OutOfEnergyPopup>({{"keepOpen", true}});
    Wait(0.5);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->FindDescendant("Count")->GetComponent<Text>()->GetText(), "2");
}

TEST_F(ShopTest, AnEnergyRefillIsPaidInCoinsAndFillsUp) {
    // Both callbacks write to one string, so "bought " by itself proves a single purchase and no
    // cancel with it.
    std::string notes;
    GetMetaGame().Cheats().SetConsumables(ConsumableType::Energy, 0);
    const int64_t coins = Coins();
    const Ref<OutOfEnergyPopup> popup =
        PopupHost::Show<OutOfEnergyPopup>({{"OnPurchase", Callback<>([&] { notes += "bought "; })},
                                           {"OnCancel", Callback<bool>([&](bool) { notes += "cancelled "; })}});
    Wait(0.5);
    ASSERT_TRUE(popup);
    popup->PurchaseClicked();
    // It shows without the sound: the energy flies into a bar that fills as it lands.
    const Ref<MainHUDTopBar> bar = MainHUDTopBar::Instance();
    // Checked with no wait after the click: the flight must already be under way and the bar
    // locked at its old value, or the bar would jump to full before any energy landed.
    ASSERT_TRUE(bar && bar->EnergyBar());
    EXPECT_TRUE(bar->IsGivingRewards());
    EXPECT_TRUE(bar->EnergyBar()->IsLocked());
    EXPECT_EQ(bar->EnergyBar()->Value(), 0);
    Wait(0.5);
    EXPECT_FALSE(popup);
    EXPECT_EQ(notes, "bought ");
    // The refill costs 900 coins, and the energy is the player's at once, although the bar still
    // has to catch up.
    EXPECT_EQ(Coins(), coins - 900);
    EXPECT_EQ(Player::GetEnergy(), GetMetaGame().MaxEnergy());
    Reach("the energy in its bar", [&] { return !bar->IsGivingRewards(); });
    EXPECT_FALSE(bar->EnergyBar()->IsLocked());
    EXPECT_EQ(bar->EnergyBar()->Value(), GetMetaGame().MaxEnergy());

    // Too few coins: the shop opens, and the popup waits for another tap.
    GetMetaGame().Cheats().SetConsumables(ConsumableType::Energy, 0);
    // 100 coins are short of the 900 asked, so the click must lead to the shop without closing
    // this popup or giving any energy.
    GetMetaGame().Cheats().SetConsumables(ConsumableType::Coins, 100);
    const Ref<OutOfEnergyPopup> again = PopupHost::Show<OutOfEnergyPopup>();
    Wait(0.5);
    again->PurchaseClicked();
    Wait(0.5);
    EXPECT_TRUE(again);
    EXPECT_TRUE(PopupHost::IsOpen<ShopPopup>());
    EXPECT_EQ(Player::GetEnergy(), 0);
}

// The popup opens under the top bar, and both write the time to the next energy the same way: "9m 18s", never "9m18s".
TEST_F(ShopTest, TheTimeToTheNextEnergyReadsAsInTheTopBar) {
    GetMetaGame().Cheats().SetConsumables(ConsumableType::Energy, 0);
    const Ref<OutOfEnergyPopup> popup = PopupHost::Show<OutOfEnergyPopup>();
    Wait(1.5);
    ASSERT_TRUE(popup);
    // Turns each digit into 0 so that only the form is compared, whatever the clock says: "9m 18s"
    // becomes "0m 00s", while "9m18s" would become "0m00s" and fail. Ten minutes or more would
    // give "00m 00s", so the expected form holds only for a wait below that.
    const auto shape = [](const Ref<SceneObject>& label) {
        std::string text = label->GetComponent<Text>()->GetText();
        // The cast is needed because isdigit is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        for (char& c : text) c = std::isdigit(static_cast<unsigned char>(c)) ? '0' : c;
        return text;
    };
    const Ref<EnergyBar> bar = MainHUDTopBar::Instance()->EnergyBar();
    EXPECT_EQ(shape(bar->FindDescendant("Timer")), "0m 00s");
    EXPECT_EQ(shape(popup->FindDescendant("Time")), "0m 00s");
}

// Energy has one picture: the bolt of the top bar is the one the popup and the refill show.
TEST_F(ShopTest, EnergyHasOnePicture) {
    const Ref<Sprite> bolt = ContentDatabase::FindConsumable("Energy")->Icon();
    // Works for the bar and the popup alike, since both keep the picture under an element named
    // "Heart", though what it shows is the bolt.
    const auto sprite = [](const Ref<SceneElement>& root) {
        return root->FindDescendant("Heart")->FindChild("Icon")->GetComponent<Image>()->GetSprite();
    };
    EXPECT_EQ(sprite(MainHUDTopBar::Instance()->EnergyBar()), bolt);
    GetMetaGame().Cheats().SetConsumables(ConsumableType::Energy, 0);
    const Ref<OutOfEnergyPopup> popup = PopupHost::Show<OutOfEnergyPopup>();
    Wait(0.5);
    ASSERT_TRUE(popup);
    EXPECT_EQ(sprite(popup), bolt);
    EXPECT_EQ(Assets::Require<SoftIAPIcons>("SoftIAPIcons")->GetIcon("EnergyRefill"), bolt);
}

TEST_F(ShopTest, BareShelvesSaySoAndOfferNothingMore) {
    // This puts in a list that is present but empty, and does so before the shop opens and reads
    // it.
    GetPlayer().MasterConfiguration()->clientConfig.shop->coinItems.emplace();
    const Ref<ShopPopup> shop = ShopPopup::OpenCoinShop(ShopOpenSource::ShopButton, {});
    ASSERT_TRUE(shop);
    Wait(0.5);
    EXPECT_TRUE(shop->FindDescendant("Unavailable")->IsActiveSelf());
    // Empty shelves and shelves still being filled have separate labels; showing the loading one
    // here would keep the player waiting for goods that never come.
    EXPECT_FALSE(shop->FindDescendant("Loading")->IsActiveSelf());
    EXPECT_TRUE(Shelf().empty());
    EXPECT_FALSE(Find("Goods")->GetComponentInChildren<MoreIAPShopItems>());
}

// Highlighted goods that the store no longer sells must not hide the rest of the range behind them.
TEST_F(ShopTest, WithNoHighlightedGoodOnSaleTheRestIsStillOffered) {
    // Taken by reference, so the edits below reach the player's configuration itself and not a
    // copy.
    auto& shop = *GetPlayer().MasterConfiguration()->clientConfig.shop;
    ASSERT_TRUE(shop.highlightedShopItems && shop.visibleShopItems);
    shop.highlightedShopItems->front().id = "NoLongerSold";
    // The first entry, just renamed to an id that no product has, is the only one kept, so the
    // highlighted page has nothing to show. The full page, checked at the end, still has its six
    // products.
    shop.highlightedShopItems->resize(1);
    const Ref<ShopPopup> popup = ShopPopup::OpenCoinShop(ShopOpenSource::ShopButton, {});
    ASSERT_TRUE(popup);
    Wait(0.5);
    EXPECT_TRUE(Shelf().empty());
    const Ref<MoreIAPShopItems> more = Find("Goods")->GetComponentInChildren<MoreIAPShopItems>();
    ASSERT_TRUE(more);
    popup->MoreItemsClicked();
    EXPECT_THAT(Shelf(), testing::ElementsAre("DetectiveKit", "CaseFile", "CoinsSmall", "CoinsMedium", "CoinsLarge",
                                              "CoinsHuge"));
}

TEST_F(ShopTest, WithoutANetworkTheShopStaysShut) {
    engine::Device::OverrideReachability(NetworkReachability::NotReachable);
    Wait(3.5);  // The device is asked every few seconds.
    // Opening yields no popup at all, so callers have to allow for an empty result; the player
    // gets a message instead.
    EXPECT_FALSE(ShopPopup::OpenCoinShop(ShopOpenSource::ShopButton, {}));
    EXPECT_TRUE(PopupHost::IsOpen<MessagePopup>());
}

// The store takes no money, and the shop's screens say so, low on their panels and clear of the goods and buttons.
TEST_F(ShopTest, TheShopsScreensSayThatItIsATestStore) {
    // A failed ASSERT leaves only this lambda, so the test goes on to the next screen after one
    // has failed.
    const auto expectLine = [](const Ref<Popup>& popup, std::string_view clearOf) {
        ASSERT_TRUE(popup);
        const Ref<SceneObject> line = popup->FindDescendant("TestStore");
        // Asks about the whole chain of parents, as a line that is switched on inside a hidden
        // parent would not be seen.
        ASSERT_TRUE(line && line->IsActiveInHierarchy()) << popup->Name();
        EXPECT_EQ(line->GetComponent<LocalizedRichText>()->LocalizationKey(), "SHOP/testStore");
        ExpectWholeOnTop(line, popup->FindDescendant("Panel"), popup->Name(), {popup->FindDescendant(clearOf)});
    };
    OfferSystem::Instance()->LevelCompleted(3);
    Reach("the offer's popup", [] { return PopupHost::IsOpen<OfferPopup>(); });
    Wait(1);
    expectLine(PopupHost::Get<OfferPopup>(), "Buttons");
    // The offer is closed before the shop opens, so that each screen is judged by itself.
    PopupHost::CloseAll();
    Wait(0.5);
    const Ref<ShopPopup> shop = ShopPopup::OpenCoinShop(ShopOpenSource::ShopButton, {});
    Wait(1);
    expectLine(shop, "Shelf");
}

TEST_F(ShopTest, EveryShopScreenIsWordedAndHasAWayOut) {
    // Without this the out-of-energy popup would close by itself, as it does when there is energy,
    // before its wording could be checked.
    GetMetaGame().Cheats().SetConsumables(ConsumableType::Energy, 0);
    const HardIAP product{{"CoinsSmall", {{"Coins", 1000}}}, "quillby.coins.small"};
    // Completing the level brings the offer up by itself. It is closed again here, so that the
    // last entry below can open it on request.
    OfferSystem::Instance()->LevelCompleted(3);
    Reach("the offer's popup", [] { return PopupHost::IsOpen<OfferPopup>(); });
    PopupHost::CloseAll();
    // Pairs a way to open each screen with the name of the button that must close it. The
    // functions run only in the loop at the end, so product, captured by reference, has to live
    // until then.
    const struct {
        std::function<Ref<Popup>()> show;
        std::string_view button;
    } popups[] = {
        {[] { return ShopPopup::OpenCoinShop(ShopOpenSource::ShopButton, {}); }, "Close"},
        {[&] { return ProductPurchasePopup::ShowProductPurchased(product, false); }, "Collect"},
        {[] { return PopupHost::Show<OutOfEnergyPopup>(); }, "Close"},
        {[] {
             // The popup is fetched from the host after the call, since the other entries hand
             // back the popup they opened and the loop needs the same from this one.
             OfferSystem::Instance()->ShowOfferPopup(Analytics::OfferEntryPoint::OfferButton, Offer::Placement::Meta);
             return PopupHost::Get<OfferPopup>();
         },
         "Close"},
    };
    for (const auto& [show, button] : popups) ExpectWordedAndDismissible(show, button);
}

}  // namespace
}  // namespace quillby::test
