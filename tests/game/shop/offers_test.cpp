// Offers against the built content: the starter kit after level 3, pocket money when coins run low, and the second
// wind of the out-of-moves popup. The stand-in store's catalogue prices them.

#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"
#include "game/backend/sdk/session_manager.h"
#include "game/services/game_events.h"
#include "game/shop/offer_popup.h"
#include "game/shop/offer_system.h"
#include "game/shop/product_purchase_popup.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/master_configuration.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/meta_game_cheats.h"
#include "standins/device/dialogs.h"
#include "tests/support/game/game_test.h"

namespace quillby::test {
namespace {

using namespace game;
using Placement = Offer::Placement;

class OffersTest : public GameTest {
protected:
    void SetUp() override {
        BootToWorld({.cheats = true});
        ArriveOnTheMap();
    }

    static OfferSystem& Offers() { return *OfferSystem::Instance(); }

    Ref<OfferPopup> TriggerStarterKit() {
        Offers().LevelCompleted(3);
        Ref<OfferPopup> popup;
        Reach("the offer's popup", [&] { return static_cast<bool>(popup = PopupHost::Get<OfferPopup>()); });
        Wait(0.5);
        return popup;
    }

    void SetCoins(int64_t coins) {
        GetMetaGame().Cheats().SetConsumables(ConsumableType::Coins, coins);
        EventManager::Fire<GameEvents::ConsumableUpdated>();
    }
};

TEST_F(OffersTest, AnOfferShowsItsDiscountAndLivesOnAfterARestartAsAButton) {
    const Ref<OfferPopup> popup = TriggerStarterKit();
    EXPECT_EQ(popup->GetContentValue<std::string>("discount"), "-40%");  // 2.99 against 4.99
    EXPECT_EQ(Offers().GetTriggeredOffer(Placement::Meta)->OfferID, "StarterKit");
    EXPECT_TRUE(Offers().IsTriggeredOfferVisible(Placement::Meta));
    EXPECT_TRUE(Offers().IsShowingOfferPopup());
    popup->Close();
    Wait(0.5);
    EXPECT_TRUE(Offers().HasShownOfferPopup());
    EXPECT_FALSE(Offers().IsShowingOfferPopup());

    // Another rule of the same placement waits until the first offer's rest is over.
    Offers().LevelCompleted(3);
    SetCoins(10);
    EXPECT_EQ(Offers().GetTriggeredOffer(Placement::Meta)->OfferID, "StarterKit");

    // One form for the dates, whatever the language.
    EXPECT_THAT(GetPlayer().Data().localData.triggeredOfferTimingsJson,
                testing::ContainsRegex("\"StartTime\": *\"[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z\""));
    Restart();
    BootToWorld({.cheats = true});
    ArriveOnTheMap();
    EXPECT_TRUE(Offers().IsTriggeredOfferVisible(Placement::Meta));
    EXPECT_TRUE(Offers().HasShownOfferPopup());
    Wait(2);
    EXPECT_FALSE(PopupHost::IsOpen<OfferPopup>());
}

// The live offer is the save's own: another save loaded has none, and the first one brings its offer back.
// The starter kit comes by itself a moment after the arrival that follows level 3, with its story, is over. A player
// still tapping the story on, whose taps land on the price as the popup comes up and go on at a reading rhythm, buys
// nothing with them; a tap once they have paused for a reading time asks the store.
TEST_F(OffersTest, TheTapsThatReadTheStoryOnDoNotReachTheStoreThroughTheOfferThatFollows) {
    const auto storeAsked = [] { return std::ranges::count(Device().dialogs->shown, "store") > 0; };
    Offers().LevelCompleted(3);
    Ref<OfferPopup> popup;
    Reach("the offer's popup", [&] { return static_cast<bool>(popup = PopupHost::Get<OfferPopup>()); }, 5);
    Step();  // Laid out.
    const Vec2 price = ScreenPositionOf(popup->FindChild("Panel/Buttons/Buy"));
    for (int tap = 0; tap < 3; ++tap) {
        Click(price);
        Wait(0.05);
    }
    // And on at a reading rhythm, one line every 1.2 s.
    for (int tap = 0; tap < 5; ++tap) {
        Wait(1.2);
        Click(price);
    }
    EXPECT_FALSE(storeAsked()) << "a tap meant for the story";
    Wait(Popup::READING_SECONDS);
    Click(price);
    Reach("the store's question", storeAsked, 2);
}

TEST_F(OffersTest, AnOfferFollowsTheSaveThatHoldsIt) {
    TriggerStarterKit()->Close();
    Wait(0.5);
    const std::string id = GetPlayer().UserId();
    GetPlayer().LoadGuest();
    EXPECT_FALSE(Offers().GetTriggeredOffer(Placement::Meta));
    GetPlayer().Load(id);
    ASSERT_TRUE(Offers().GetTriggeredOffer(Placement::Meta));
    EXPECT_EQ(Offers().GetTriggeredOffer(Placement::Meta)->OfferID, "StarterKit");
    EXPECT_TRUE(Offers().IsTriggeredOfferVisible(Placement::Meta));
    EXPECT_TRUE(Offers().HasShownOfferPopup());
}

TEST_F(OffersTest, CoinsAreComparedWhole) {
    // Narrowed to 32 bits these would be 100, and under the offer's 200.
    SetCoins((int64_t{1} << 32) + 100);
    EXPECT_FALSE(Offers().GetTriggeredOffer(Placement::Meta));
    SetCoins(201);
    EXPECT_FALSE(Offers().GetTriggeredOffer(Placement::Meta));
    SetCoins(200);
    ASSERT_TRUE(Offers().GetTriggeredOffer(Placement::Meta));
    EXPECT_EQ(Offers().GetTriggeredOffer(Placement::Meta)->OfferID, "PocketMoney");
}

TEST_F(OffersTest, AMapOfferBoughtAfterAnOutOfMovesOfferIsSoldAndKeepsItsButton) {
    const Ref<OfferPopup> popup = TriggerStarterKit();
    popup->Close();
    Wait(0.5);

    // The out-of-moves popup gets an offer of its own meanwhile; the map's button stays.
    Offers().OutOfMoves(GetPlayer().CurrentLevelNumber());
    ASSERT_TRUE(Offers().GetTriggeredOffer(Placement::OutOfMoves));
    EXPECT_TRUE(Offers().HasShownOfferPopup());

    Offers().ShowOfferPopup(Analytics::OfferEntryPoint::OfferButton, Placement::Meta);
    const Ref<OfferPopup> again = PopupHost::Get<OfferPopup>();
    ASSERT_TRUE(again);
    Wait(0.5);
    again->CheatClicked();
    Reach("the purchased popup", [] { return PopupHost::IsOpen<ProductPurchasePopup>(); });
    EXPECT_TRUE(Offers().IsTriggeredOfferSold(Placement::Meta));
    EXPECT_FALSE(Offers().IsTriggeredOfferSold(Placement::OutOfMoves));
    EXPECT_EQ(Offers().GetTriggeredOfferLifetime(Placement::Meta), 0);
    EXPECT_GT(Offers().GetTriggeredOfferLifetime(Placement::OutOfMoves), 0);
    Wait(0.5);
    EXPECT_FALSE(again);
}

// An offer at the start of a game keeps out of the way of the lesson that opens the Secrets, and comes once it is
// given.
TEST_F(OffersTest, TheGameStartOfferWaitsWhileTheSecretsLessonIsDue) {
    ClientConfiguration& client = GetPlayer().MasterConfiguration()->clientConfig;
    client.shop->offers->push_back({.OfferID = "Welcome",
                                    .TriggerType = Offer::Trigger::GameStart,
                                    .IapID = "StarterKit",
                                    .ReferenceIapID = "CoinsMedium",
                                    .DurationSeconds = 3600});
    Offers().CheatReset();
    client.secretsEnabled = true;
    GetMetaGame().State().activeQuests.clear();  // Nothing of the story is left to do.
    ASSERT_TRUE(GetPlayer().ShouldShowSecretsFTUE());
    Offers().GameLoaded();
    EXPECT_FALSE(Offers().GetTriggeredOffer(Placement::Meta));

    GetPlayer().Data().localData.secrets.hasFinishedFTUE = true;
    Offers().GameLoaded();
    ASSERT_TRUE(Offers().GetTriggeredOffer(Placement::Meta));
    EXPECT_EQ(Offers().GetTriggeredOffer(Placement::Meta)->OfferID, "Welcome");
}

TEST(OfferTiming, IsWrittenInOneFormAndUnreadableTextHasRunOut) {
    const DateTime time =
        DateTime::FromParts({.year = 2026, .month = 12, .day = 29, .hour = 3, .minute = 4, .second = 5});
    EXPECT_EQ(OfferSystem::OfferTiming::WriteTime(time), "2026-12-29T03:04:05Z");
    EXPECT_EQ(OfferSystem::OfferTiming::ReadTime(OfferSystem::OfferTiming::WriteTime(time)), time);
    for (const char* unreadable : {"", "29/12/2026 03:04", "tomorrow", "2026-13-45T99:99:99Z"}) {
        EXPECT_EQ(OfferSystem::OfferTiming::ReadTime(unreadable), DateTime()) << unreadable;
    }
}

TEST(OfferDiscount, IsTruncatedAndNeverDividesByNothing) {
    const struct {
        uint64_t price, reference;
        int discount;
    } cases[] = {{2'990'000, 4'990'000, 40}, {990'000, 1'990'000, 50}, {1'000'000, 0, 0}, {5'000'000, 4'000'000, -25}};
    for (const auto& [price, reference, discount] : cases) {
        Vantor::Billing::Product product, referenceProduct;
        product.Price.AmountMicros = price;
        referenceProduct.Price.AmountMicros = reference;
        EXPECT_EQ(OfferSystem::CalculateDiscount(product, referenceProduct), discount) << price << " " << reference;
    }
}

}  // namespace
}  // namespace quillby::test
