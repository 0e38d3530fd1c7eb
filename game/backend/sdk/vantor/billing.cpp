/*
 * Brings together the cloud's catalogue, the device's store and the player's wallet. Initialize
 * loads catalogue and wallet, then picks up the purchases that the store still holds open. A
 * charge made by the store, whether through Purchase, left open or reported by the store on its
 * own, goes to Redeem, which sends the receipt to the cloud and closes it with the store only
 * after the cloud's answer. Handlers that may outlive the service hold copies or a Ref.
 */
#include "game/backend/sdk/vantor/billing.h"

#include <stdexcept>

#include "game/backend/sdk/vantor/session.h"
#include "game/services/device_services.h"
#include "shared/config/economy/products.h"

namespace quillby::game {
namespace Vantor {
namespace Billing {

void Money::Describe(Fields<Money>& fields) {
    FIELD(CurrencyCode);
    FIELD(AmountMicros);
    FIELD(CountryCode);
    FIELD(LocalizedPrice);
}

void Product::Describe(Fields<Product>& fields) {
    FIELD(VirtualProductName);
    FIELD(VirtualProductId);
    FIELD(ProductType);
    FIELD(StoreProductName);
    FIELD(StoreProductId);
    FIELD(Price);
    FIELD(UsdDefaultPrice);
    FIELD(LocalizedTitle);
    FIELD(Items);
    FIELD(Properties);
}

void PurchaseDetails::Describe(Fields<PurchaseDetails>& fields) {
    FIELD(PurchaseId);
    FIELD(StorePurchaseId);
    FIELD(UsdPrice);
}

void Consumable::Item::Describe(Fields<Item>& fields) {
    FIELD(Name);
    FIELD(Amount);
    FIELD(Used);
}

void Consumable::Describe(Fields<Consumable>& fields) {
    FIELD(VirtualProductName);
    FIELD(VirtualProductId);
    FIELD(StoreProductName);
    FIELD(State);
    FIELD(Details);
    FIELD(Items);
}

}  // namespace Billing

using namespace Billing;
using PurchaseStatus = PurchaseInfo::PurchaseStatus;

static ErrorCode BillingErrorOf(const Failure& failure) {
    return failure.IsNetwork() ? ErrorCode::ErrorNetwork : ErrorCode::ErrorOther;
}

BillingService::BillingService(Session& session) : m_session(&session) {}

void BillingService::Initialize(Callback<> success, Callback<ErrorCode, const std::string&> error,
                                PurchaseCallback pendingPurchase) {
    const auto onFailure = [error](const Failure& failure) {
        Deliver(error, BillingErrorOf(failure), failure.message);
    };
    const auto onWallet = [=, this](std::vector<Product> catalogue, const std::string& text) {
        // Everything that can fail on a bad answer comes before the lists are replaced, so a
        // failed refresh leaves the old catalogue and wallet in place.
        if (!DeviceServices::Get().store) throw std::runtime_error("This device has no store");
        m_consumables = FromJsonValue<std::vector<Consumable>>(Json::Parse(text).At("consumables"));
        m_products = std::move(catalogue);
        Deliver(success);
        // A second call stops here: it has refreshed both lists, but must not subscribe to the
        // store twice or redeem the open purchases again.
        if (std::exchange(m_isInitialized, true)) return;
        m_pendingPurchase = pendingPurchase;
        DeviceServices::Get().store->Completed.Add(this, &BillingService::StoreCompleted);
        FinishOpenPurchases(pendingPurchase);
    };
    const auto onCatalogue = [=, this](const std::string& text) {
        const auto catalogue = FromJsonValue<std::vector<Product>>(Json::Parse(text).At("products"));
        // The catalogue travels along as a bound argument and is not stored yet, so that products
        // and wallet change together.
        SendForPlayer(m_session, {.service = "payment", .path = "player/wallet?includeConsumed=true"},
                      std::bind_front(onWallet, catalogue), onFailure);
    };
    SendForPlayer(m_session,
                  {.method = "POST",
                   .service = "catalog",
                   .path = "player/catalog/match",
                   .body = Json::MakeObject({{"includeUpcomingCampaigns", true}})},
                  onCatalogue, onFailure);
}

void BillingService::FinishOpenPurchases(const PurchaseCallback& pendingPurchase) {
    for (const StoreReceipt& receipt : DeviceServices::Get().store->OpenPurchases()) {
        const auto product = std::ranges::find(m_products, receipt.storeProductId, &Product::StoreProductId);
        // A purchase whose product the catalogue does not list stays open in the store, since only
        // Redeem finishes one.
        if (product == m_products.end()) continue;
        // One callback hears of both ends and tells them apart by Status: Succeeded from the
        // cloud's answer, Pending from a failure.
        Redeem(*product, receipt, pendingPurchase,
               [pendingPurchase](ErrorCode, const PurchaseInfo& info) { pendingPurchase(info); });
    }
}

void BillingService::StoreCompleted(const StoreReceipt& receipt) {
    const auto product = std::ranges::find(m_products, receipt.storeProductId, &Product::StoreProductId);
    if (product == m_products.end()) return;
    // The callback is copied into the handler, which may run after the service has gone.
    Redeem(*product, receipt, m_pendingPurchase,
           [pending = m_pendingPurchase](ErrorCode, const PurchaseInfo& info) { pending(info); });
}

void BillingService::Purchase(const Product& product, PurchaseCallback success, PurchaseErrorCallback error) {
    // The product is captured by value, because the list it came from may be replaced before the
    // store answers.
    const auto fail = [product, error](ErrorCode code, PurchaseStatus status) {
        Deliver(error, code, PurchaseInfo{.Status = status, .Product = product});
    };
    if (!m_isInitialized) return fail(ErrorCode::ErrorNotInitialized, PurchaseStatus::Failed);
    if (m_isStoreOpen) return fail(ErrorCode::ErrorOperationInProgress, PurchaseStatus::Failed);

    // Set before the store is called, so that an answer given inside that call can still clear it.
    m_isStoreOpen = true;
    const auto answered = [=, self = Ref(this)](IStore::Outcome outcome, const StoreReceipt& receipt) {
        // Cleared on each outcome, and before the cloud is asked, so another purchase may start
        // while this one is being redeemed.
        if (self) self->m_isStoreOpen = false;
        if (outcome == IStore::Outcome::Canceled) {
            return fail(ErrorCode::ErrorOperationCanceled, PurchaseStatus::Canceled);
        }
        if (outcome == IStore::Outcome::Failed) return fail(ErrorCode::ErrorOperationFailed, PurchaseStatus::Failed);
        // Here only the status says that the purchase may still go through; the code is the
        // general ErrorOther.
        if (outcome == IStore::Outcome::Pending) return fail(ErrorCode::ErrorOther, PurchaseStatus::Pending);
        if (!self) {
            // The services have started again meanwhile. Theirs is a charge made outside a purchase of their own, so it
            // goes to them as such, to be credited now and not at the next launch.
            DeviceServices::Get().store->Completed(receipt);
            // Pending and not Failed, since the store has already completed the purchase.
            return fail(ErrorCode::ErrorNotInitialized, PurchaseStatus::Pending);
        }
        self->Redeem(product, receipt, success, error);
    };
    DeviceServices::Get().store->Purchase(product.StoreProductId, answered);
}

void BillingService::Redeem(const Product& product, const StoreReceipt& receipt, PurchaseCallback success,
                            PurchaseErrorCallback error) {
    // Doubles as the report of a failure: the receipt stays open with the store, so the purchase
    // is still pending and not lost.
    const PurchaseInfo pending{.Status = PurchaseStatus::Pending,
                               .StorePurchaseId = receipt.storePurchaseId,
                               .TransactionId = receipt.storePurchaseId,
                               .ReceiptData = receipt.data,
                               .Product = product};
    const auto onAnswer = [this, pending, success](const std::string& text) {
        const auto consumable = FromJson<Consumable>(text);
        // Redeeming the same purchase again replaces its entry instead of adding a second one.
        std::erase_if(m_consumables,
                      [&](const Consumable& held) { return held.Details.PurchaseId == consumable.Details.PurchaseId; });
        m_consumables.push_back(consumable);
        // Comes after the answer has been read. A purchase finished earlier could not be picked up
        // again if the cloud had failed to record it.
        DeviceServices::Get().store->Finish(pending.StorePurchaseId);

        PurchaseInfo info = pending;
        info.Status = PurchaseStatus::Succeeded;
        info.PurchaseId = consumable.Details.PurchaseId;
        Deliver(success, info);
    };
    const Json body = Json::MakeObject({{"storeProductId", receipt.storeProductId},
                                        {"storePurchaseId", receipt.storePurchaseId},
                                        {"receipt", receipt.data}});
    SendForPlayer(m_session, {.method = "POST", .service = "payment", .path = "player/purchases", .body = body},
                  onAnswer,
                  [pending, error](const Failure& failure) { Deliver(error, BillingErrorOf(failure), pending); });
}

}  // namespace Vantor

HardIAP VantorExtensions::ToHardIAP(const Vantor::Billing::Product& product) {
    HardIAP iap;
    // Both ids take the catalogue's name, not the store's id. A price of 4.99 arrives as 4990000
    // micros.
    iap.id = iap.productId = product.VirtualProductName;
    iap.referencePriceMicros = static_cast<int64_t>(product.Price.AmountMicros);
    for (const auto& [name, amount] : product.Items) iap.items.push_back({name, amount});
    return iap;
}

}  // namespace quillby::game
