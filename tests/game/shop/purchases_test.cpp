// Real-money purchases against the stand-in store and servers, with every way a purchase can go and the game killed
// at random moments: whatever the store's ledger holds is credited once, and nothing else is.

#include <cstdlib>
#include <random>
#include <set>

#include "game/backend/sdk/session_manager.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/common/answer.h"
#include "game/popups/network_error_popup.h"
#include "game/scenes/world_scene.h"
#include "game/shop/hard_iap_utils.h"
#include "game/shop/inventory_system.h"
#include "game/shop/product_purchase_popup.h"
#include "game/widgets/message_popup.h"
#include "game/widgets/spinner_popup.h"
#include "shared/meta/meta_game.h"
#include "standins/device/commerce.h"
#include "tests/support/game/game_test.h"

namespace quillby::test {
namespace {

using namespace game;
using Billing = Vantor::Billing::Product;
using Script = standins::Store::Script;
using testing::AnyOf;
using testing::HasSubstr;

ENUMERATION(Way, Buy, Cancel, Fail, PendingThenBuy, Slow, FailedSync, LateGrant);

class PurchasesTest : public GameTest {
protected:
    using RequestType = ClientOperationManager::RequestType;

    void BootWithStore() {
        BootToWorld();
        Reach("the store's catalogue", [] { return SessionManager::Instance()->IsBillingInitialized(); });
    }

    static std::vector<Billing> Catalogue() { return SessionManager::Instance()->Billing().GetProducts(); }

    // The game's answers that a player would give: any message read, and a lost sync retried or left.
    void AnswerPopups(std::mt19937& random) {
        if (const Ref<ProductPurchasePopup> purchased = PopupHost::Get<ProductPurchasePopup>()) {
            purchased->ConfirmClicked();
        } else if (const Ref<NetworkErrorPopup> error = PopupHost::Get<NetworkErrorPopup>()) {
            std::bernoulli_distribution(0.5)(random) ? error->Retry() : error->Cancel();
        } else if (const Ref<MessagePopup> message = PopupHost::Get<MessagePopup>()) {
            message->Close();
        }
    }

    // What a purchase can log that is no fault of the game's.
    void TakeExpectedErrors() {
        for (const std::string& error : TakeErrors()) {
            EXPECT_THAT(error, AnyOf(HasSubstr("Purchase failed with error"), HasSubstr("wallet cannot be reached"),
                                     HasSubstr("503")))
                << error;
        }
    }

    void Buy(const Billing& product, Way way) {
        standins::Store& store = *Device().store;
        switch (way) {
            case Way::Buy: store.script.push_back(Script::Buy); break;
            case Way::Cancel: store.script.push_back(Script::Cancel); break;
            case Way::Fail: store.script.push_back(Script::Fail); break;
            case Way::PendingThenBuy: store.script.push_back(Script::PendingThenBuy); break;
            case Way::Slow: store.script.push_back(Script::Slow); break;
            case Way::FailedSync:
                store.script.push_back(Script::Buy);
                Servers().gameServer.failingWalletRequests = 1;
                break;
            case Way::LateGrant:
                store.script.push_back(Script::Buy);
                Servers().gameServer.lateGrants = 1;
                break;
        }
        m_buyer = SceneObject::Create("Buyer")->AddComponent<HardIAPUtils>();
        m_purchase = RunRoutine(m_buyer, m_buyer->CoMakePurchase(product, VantorExtensions::ToHardIAP(product),
                                                                 ShopOpenSource::ShopButton, {}));
    }

    bool IsSettled() const {
        return !m_purchase.IsRunning() && !PopupHost::IsOpen<SpinnerPopup>() && !PopupHost::IsOpen<MessagePopup>();
    }

    ServerRequestStatus Sync(RequestType type) {
        const Answer<ServerRequestStatus> status;
        ClientOperationManager::Instance()->Flush(status.Receiver(), type);
        Reach("the server's answer", [&] { return status.HasCome(); });
        return *status;
    }

    // After a last restart, with nothing left waiting anywhere.
    void Settle() {
        Device().store->AnswerWaitingPurchases();
        Step(30);
        Servers().gameServer.failingWalletRequests = 0;
        Servers().gameServer.lateGrants = 0;
        Restart();
        BootWithStore();
        Step(60);
        const Routine completing = InventorySystem::Instance()->CompletePendingPurchases();
        Reach("the pending purchases completed", [&] {
            if (const Ref<NetworkErrorPopup> error = PopupHost::Get<NetworkErrorPopup>()) error->Retry();
            if (const Ref<ProductPurchasePopup> purchased = PopupHost::Get<ProductPurchasePopup>()) {
                purchased->ConfirmClicked();
            }
            return !completing.IsRunning();
        });
        for (int send = 0; send < 3 && (ClientOperationManager::Instance()->QueueSize() > 0 || send == 0); ++send) {
            EXPECT_EQ(Sync(RequestType::Optional), ServerRequestStatus::Success);
        }
        TakeExpectedErrors();
    }

    static int64_t LedgerCoins(const std::vector<Vantor::Billing::Consumable>& ledger) {
        int64_t coins = 0;
        for (const auto& purchase : ledger) {
            for (const auto& item : purchase.Items) coins += item.Name == ConsumableType::Coins ? item.Amount : 0;
        }
        return coins;
    }

    void ExpectLedgerCreditedOnce(int64_t coinsBefore) {
        const std::string playerId = GetPlayer().UserId();
        const auto ledger = Servers().cloud.Purchases(playerId);
        std::multiset<std::string> inLedger;
        for (const auto& purchase : ledger) inLedger.insert(purchase.Details.PurchaseId);
        const std::vector<std::string> granted = Servers().gameServer.GrantedPurchases(playerId);
        EXPECT_EQ(std::multiset<std::string>(granted.begin(), granted.end()), inLedger);

        const auto record = Servers().gameServer.Record(playerId);
        ASSERT_TRUE(record.state);
        EXPECT_EQ(record.state->GetBundle(ItemBundle::SourceType::HardIAP), nullptr) << "a grant left unclaimed";
        EXPECT_FALSE(GetMetaGame().GetBundle(ItemBundle::SourceType::HardIAP)) << "a grant left unclaimed";
        const int64_t coins = GetMetaGame().GetConsumables(ConsumableType::Coins);
        EXPECT_EQ(coins - coinsBefore, LedgerCoins(ledger));
        EXPECT_EQ(record.state->GetAmount(ConsumableType::Coins), coins);
    }

    // Coins as the player first had them, before any purchase.
    int64_t FirstCoins() {
        BootWithStore();
        EXPECT_EQ(Sync(RequestType::Optional), ServerRequestStatus::Success);
        return GetMetaGame().GetConsumables(ConsumableType::Coins);
    }

    void PlaySequence(unsigned seed, int purchases, int64_t coinsBefore) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        std::mt19937 random(seed);
        BootWithStore();
        for (int purchase = 0; purchase < purchases; ++purchase) {
            const std::vector<Billing> catalogue = Catalogue();
            ASSERT_FALSE(catalogue.empty());
            const Billing& product = catalogue[std::uniform_int_distribution<size_t>(0, catalogue.size() - 1)(random)];
            const auto way =
                static_cast<Way>(std::uniform_int_distribution(0, int(AllValues<Way>().size()) - 1)(random));
            SCOPED_TRACE(fmt::format("purchase {}: {} by {}", purchase, product.VirtualProductName, way));
            Buy(product, way);

            // A kill comes at any frame of the purchase, or not at all.
            const int killFrame =
                std::bernoulli_distribution(0.3)(random) ? std::uniform_int_distribution(0, 60 * 12)(random) : -1;
            for (int frame = 0; frame != killFrame && !IsSettled(); ++frame) {
                AnswerPopups(random);
                Step();
                ASSERT_LT(frame, 60 * 120) << "the purchase never ended";
            }
            TakeExpectedErrors();
            if (killFrame >= 0) {
                Restart();
                BootWithStore();
                TakeExpectedErrors();
            }
        }
        Settle();
        ExpectLedgerCreditedOnce(coinsBefore);
    }

    // The store charges once the view that asked has gone, so that the purchase waits in the queue.
    void ChargeWithTheShopClosed(const Billing& product) {
        Buy(product, Way::Slow);
        Step(10);
        Destroy(m_buyer->GetSceneObject());
        Step();
        Device().store->AnswerWaitingPurchases();
        Reach("the charge", [] { return Servers().cloud.Purchases(GetPlayer().UserId()).size() == 1; });
    }

    // Runs the queue as the open shop does, every so often, until the coins have come.
    void CompleteAsTheShopDoes(int64_t coinsBefore) {
        Reach("the purchase completed", [coinsBefore] {
            const Ref<InventorySystem> inventory = InventorySystem::Instance();
            if (const Ref<ProductPurchasePopup> purchased = PopupHost::Get<ProductPurchasePopup>()) {
                purchased->ConfirmClicked();
            } else if (inventory->HasPendingPurchases()) {
                inventory->CompletePendingPurchases();
            }
            return GetMetaGame().GetConsumables(ConsumableType::Coins) > coinsBefore &&
                   !inventory->HasPendingPurchases() && !PopupHost::IsOpen<ProductPurchasePopup>();
        });
    }

    Ref<HardIAPUtils> m_buyer;
    Routine m_purchase;
};

TEST_F(PurchasesTest, CatalogueServesTheConfiguredProducts) {
    BootWithStore();
    const std::vector<Billing> catalogue = Catalogue();
    ASSERT_FALSE(catalogue.empty());
    for (const Billing& product : catalogue) {
        const HardIAP* found = GetMetaGame().Host().HardIAPFinder()->GetHardIAP(product.VirtualProductName);
        ASSERT_TRUE(found) << product.VirtualProductName;
        EXPECT_EQ(found->id, product.VirtualProductName);
        EXPECT_GT(found->referencePriceMicros, 0);
        EXPECT_FALSE(found->items.empty());
        EXPECT_FALSE(product.Price.LocalizedPrice.empty());
    }
}

// Each way once, in order, so that a fault in one shows by its name.
TEST_F(PurchasesTest, EachWayCreditsWhatTheLedgerHolds) {
    const int64_t coinsBefore = FirstCoins();
    for (const Way way : AllValues<Way>()) {
        SCOPED_TRACE(fmt::format("{}", way));
        BootWithStore();
        const size_t charges = Servers().cloud.Purchases(GetPlayer().UserId()).size();
        const std::vector<Billing> catalogue = Catalogue();
        std::mt19937 random(1);
        Buy(catalogue.front(), way);
        Reach(
            "the end of the purchase",
            [&] {
                AnswerPopups(random);
                return IsSettled();
            },
            120);
        TakeExpectedErrors();
        Settle();
        ExpectLedgerCreditedOnce(coinsBefore);
        const bool isCharged = way != Way::Cancel && way != Way::Fail;
        EXPECT_EQ(Servers().cloud.Purchases(GetPlayer().UserId()).size(), charges + (isCharged ? 1 : 0));
    }
}

// A store slower than the game's patience: the player is told, the spinner stays, and the answer closes the message.
TEST_F(PurchasesTest, SlowStoreIsToldOfAndItsAnswerStillCounts) {
    const int64_t coinsBefore = FirstCoins();
    Buy(Catalogue().front(), Way::Slow);
    Wait(10.5);
    EXPECT_TRUE(PopupHost::IsOpen<NetworkErrorPopup>());
    EXPECT_TRUE(PopupHost::IsOpen<SpinnerPopup>());
    Reach("the store's answer", [] { return !PopupHost::IsOpen<NetworkErrorPopup>(); }, 2);
    Reach("the end of the purchase", [this] { return IsSettled(); });
    ASSERT_EQ(Servers().cloud.Purchases(GetPlayer().UserId()).size(), 1);
    EXPECT_EQ(Sync(RequestType::Optional), ServerRequestStatus::Success);
    ExpectLedgerCreditedOnce(coinsBefore);
}

// A charge that the store answers only once the services have started again for the player, as a new login starts
// them, is credited in this run: it does not wait, paid for and open in the store, for the next launch.
TEST_F(PurchasesTest, AChargeThatComesAfterTheServicesStartedAgainIsCreditedInTheSameRun) {
    const int64_t coinsBefore = FirstCoins();
    Buy(Catalogue().front(), Way::Slow);
    Step(1);
    const Answer<SessionManager::Result> restored;
    SessionManager::Instance()->RestoreLastSession(restored.Receiver());
    Reach("the services started again",
          [&] { return restored.HasCome() && SessionManager::Instance()->IsBillingInitialized(); });
    ASSERT_EQ(*restored, SessionManager::Result::Success);
    Device().store->AnswerWaitingPurchases();
    Reach("the charge", [] { return Servers().cloud.Purchases(GetPlayer().UserId()).size() == 1; }, 30);
    // The player is told that the purchase is pending, and reads it.
    Reach("the end of the purchase", [this] {
        if (const Ref<MessagePopup> message = PopupHost::Get<MessagePopup>()) message->Close();
        return IsSettled();
    });
    CompleteAsTheShopDoes(coinsBefore);
    EXPECT_EQ(Sync(RequestType::Optional), ServerRequestStatus::Success);
    TakeExpectedErrors();
    ExpectLedgerCreditedOnce(coinsBefore);
}

// A queued purchase whose grant a sync has already brought: completion runs that overlap (the shop's check, its resume
// and the map's own) credit it once, and leave nothing queued to be tried again and again.
TEST_F(PurchasesTest, OverlappingCompletionRunsCompleteAQueuedPurchaseOnce) {
    const int64_t coinsBefore = FirstCoins();
    const Billing product = Catalogue().front();
    Buy(product, Way::LateGrant);
    Reach("the end of the purchase", [this] { return IsSettled(); });
    TakeExpectedErrors();

    // Keeps the map from starting a run of its own before the test does.
    WorldScene::Instance()->SetInputEnabled(false, "test");
    ASSERT_EQ(Sync(RequestType::WalletOptional), ServerRequestStatus::Success);
    ASSERT_TRUE(GetMetaGame().GetBundle(ItemBundle::SourceType::HardIAP));
    const auto ledger = Servers().cloud.Purchases(GetPlayer().UserId());
    ASSERT_EQ(ledger.size(), 1);
    const Ref<InventorySystem> inventory = InventorySystem::Instance();
    inventory->AddPendingPurchase({.Status = Vantor::Billing::PurchaseInfo::PurchaseStatus::Succeeded,
                                   .PurchaseId = ledger[0].Details.PurchaseId,
                                   .StorePurchaseId = ledger[0].Details.StorePurchaseId,
                                   .Product = product});

    const Routine first = inventory->CompletePendingPurchases();
    const Routine second = inventory->CompletePendingPurchases();
    WorldScene::Instance()->SetInputEnabled(true, "test");
    std::set<ProductPurchasePopup*> confirmed;
    Reach("the runs ended", [&] {
        if (const Ref<ProductPurchasePopup> purchased = PopupHost::Get<ProductPurchasePopup>()) {
            confirmed.insert(purchased.Get());
            purchased->ConfirmClicked();
        }
        return !first.IsRunning() && !second.IsRunning() && !PopupHost::IsOpen<ProductPurchasePopup>();
    });
    Step(90);
    EXPECT_EQ(confirmed.size(), 1);
    EXPECT_FALSE(inventory->HasPendingPurchases()) << "a completed purchase left in the queue";
    EXPECT_EQ(Sync(RequestType::Optional), ServerRequestStatus::Success);
    TakeExpectedErrors();
    ExpectLedgerCreditedOnce(coinsBefore);
}

// A charge that the shop was closed for waits in the queue, and one whose grant came late waits there again: the
// purchase is reported once, however many runs it takes to complete.
TEST_F(PurchasesTest, AQueuedPurchaseThatWaitsForItsGrantIsReportedOnce) {
    const int64_t coinsBefore = FirstCoins();
    Servers().gameServer.lateGrants = 1;
    ChargeWithTheShopClosed(Catalogue().front());
    CompleteAsTheShopDoes(coinsBefore);
    const auto ledger = Servers().cloud.Purchases(GetPlayer().UserId());
    ASSERT_EQ(ledger.size(), 1);
    const auto reports = [&ledger] {
        return std::ranges::count_if(Servers().cloud.Events("iap"), [&ledger](const standins::Cloud::Event& event) {
            return event.parameters.contains("iap_receipt_id") &&
                   event.parameters.at("iap_receipt_id") == ledger[0].Details.PurchaseId;
        });
    };
    Reach("the report", [&] { return reports() > 0; }, 90);
    Wait(70);
    EXPECT_EQ(reports(), 1);
    EXPECT_EQ(Sync(RequestType::Optional), ServerRequestStatus::Success);
    TakeExpectedErrors();
    ExpectLedgerCreditedOnce(coinsBefore);
}

// The end of a Secrets week closes every popup, the question whether to send a lost sync again among them: the run
// that asked it ends, and the next one completes the purchase.
TEST_F(PurchasesTest, ARunWhoseSyncQuestionIsClosedUnansweredEnds) {
    const int64_t coinsBefore = FirstCoins();
    Servers().gameServer.failingWalletRequests = 1;
    ChargeWithTheShopClosed(Catalogue().front());
    WorldScene::Instance()->SetInputEnabled(false, "test");
    const Routine run = InventorySystem::Instance()->CompletePendingPurchases();
    Reach("the question", [] { return PopupHost::IsOpen<NetworkErrorPopup>(); });
    PopupHost::CloseAll();
    Reach("the end of the run", [&] { return !run.IsRunning(); }, 5);
    WorldScene::Instance()->SetInputEnabled(true, "test");
    CompleteAsTheShopDoes(coinsBefore);
    EXPECT_EQ(Sync(RequestType::Optional), ServerRequestStatus::Success);
    TakeExpectedErrors();
    ExpectLedgerCreditedOnce(coinsBefore);
}

// The short form; QUILLBY_PURCHASE_SEQUENCES asks for more.
TEST_F(PurchasesTest, RandomSequencesWithKillsCreditEveryChargeOnce) {
    const char* asked = std::getenv("QUILLBY_PURCHASE_SEQUENCES");
    const int sequences = asked ? std::atoi(asked) : 2;
    const int64_t coinsBefore = FirstCoins();
    for (int sequence = 0; sequence < sequences && !HasFatalFailure(); ++sequence) {
        PlaySequence(static_cast<unsigned>(sequence + 1), 8, coinsBefore);
    }
}

}  // namespace
}  // namespace quillby::test
