/*
 * Declares the data that billing exchanges with the cloud and the game, and the service that works
 * on it. Products come from the catalogue and consumables from the wallet, both read from JSON by
 * way of their Describe methods, while PurchaseInfo is filled in by the service for its callbacks.
 * Initialize has to succeed first, since Purchase refuses until then.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/record/record.h"
#include "game/backend/sdk/vantor/async_service.h"

namespace quillby {
struct HardIAP;
}

namespace quillby::game {

struct StoreReceipt;

namespace Vantor {
namespace Billing {

ENUMERATION(ErrorCode, ErrorNetwork, ErrorOther, ErrorNotInitialized, ErrorOperationCanceled, ErrorMigrationFailed,
            ErrorOperationFailed, ErrorInsufficientItems, ErrorOperationInProgress);
ENUMERATION(Provider, Default, Simulator, GooglePlay, Itunes, MicrosoftStore, Amazon, EngineStore, Steam, FastSpring);

struct Money {
    static void Describe(Fields<Money>& fields);

    std::string CurrencyCode;
    // Millionths of the currency unit, so 4.99 is 4990000.
    uint64_t AmountMicros = 0;
    std::string CountryCode;
    std::string LocalizedPrice;
};

struct Product {
    NESTED_ENUMERATION(Kind, Consumable, Nonconsumable, Subscription);

    static void Describe(Fields<Product>& fields);

    std::string VirtualProductName;  // What the catalogue, and the game, call it.
    std::string VirtualProductId;
    Kind ProductType = Kind::Consumable;
    std::string StoreProductName;
    // Links a store receipt to its product, and is what the store is asked to sell.
    std::string StoreProductId;
    Money Price;
    Money UsdDefaultPrice;
    std::string LocalizedTitle;
    OrderedMap<std::string, uint32_t> Items;
    std::map<std::string, std::string> Properties;
};

struct PurchaseInfo {
    NESTED_ENUMERATION(PurchaseStatus, Succeeded, Failed, Canceled, Pending, Restored, Waiting, Expired, Refunded,
                       Unavailable);

    // Can say more than the error code beside it: Pending with an error means that the purchase
    // may still complete.
    PurchaseStatus Status = PurchaseStatus::Failed;
    std::string PurchaseId;
    std::string StorePurchaseId;
    std::string TransactionId;
    std::string ReceiptData;
    std::string Meta;
    // The type has to be qualified because the member bears the same name.
    Billing::Product Product;
};

struct PurchaseDetails {
    static void Describe(Fields<PurchaseDetails>& fields);

    // Identifies the wallet entry; Redeem uses it to replace an entry that is already held.
    std::string PurchaseId;
    std::string StorePurchaseId;
    Money UsdPrice;
};

// A purchase as the player's wallet holds it.
struct Consumable {
    NESTED_ENUMERATION(ConsumableState, Invalid, Available, Consumed, Expired, Cancelled, Acquired);

    struct Item {
        static void Describe(Fields<Item>& fields);

        std::string Name;
        uint32_t Amount = 0;
        uint32_t Used = 0;
    };

    static void Describe(Fields<Consumable>& fields);

    std::string VirtualProductName;
    std::string VirtualProductId;
    std::string StoreProductName;
    ConsumableState State = ConsumableState::Invalid;
    PurchaseDetails Details;
    std::vector<Item> Items;
};

}  // namespace Billing

// Sells the cloud's catalogue through the device's store. The store keeps a purchase open until the cloud has put it in
// the wallet, so one that is cut short is finished by the next initialisation.
class BillingService : public AsyncService {
public:
    using PurchaseCallback = Callback<const Billing::PurchaseInfo&>;
    using PurchaseErrorCallback = Callback<Billing::ErrorCode, const Billing::PurchaseInfo&>;

    explicit BillingService(Session& session);

    // `pendingPurchase` hears of purchases that complete outside a call of `Purchase`.
    void Initialize(Callback<> success, Callback<Billing::ErrorCode, const std::string&> error,
                    PurchaseCallback pendingPurchase);
    // Stays true once both lists have loaded, even if a later refresh fails.
    bool IsInitialized() const { return m_isInitialized; }

    // Initialize replaces this list, so a reference to one of its products must not be kept beyond
    // the next refresh.
    const std::vector<Billing::Product>& GetProducts() const { return m_products; }
    // Changes with each redeemed purchase too, which puts its entry at the end.
    const std::vector<Billing::Consumable>& GetConsumables() const { return m_consumables; }
    // Answers exactly once.
    void Purchase(const Billing::Product& product, PurchaseCallback success, PurchaseErrorCallback error);

private:
    void FinishOpenPurchases(const PurchaseCallback& pendingPurchase);
    // Needs a receipt from the store. `success` gets the status Succeeded, `error` gets Pending.
    void Redeem(const Billing::Product& product, const StoreReceipt& receipt, PurchaseCallback success,
                PurchaseErrorCallback error);

    void StoreCompleted(const StoreReceipt& receipt);

    Ref<Session> m_session;
    bool m_isInitialized = false;
    // True only from the call to the store until its answer, not while the cloud redeems the
    // receipt.
    bool m_isStoreOpen = false;
    // Taken from the first Initialize that succeeds; later calls do not replace it.
    PurchaseCallback m_pendingPurchase;
    std::vector<Billing::Product> m_products;
    std::vector<Billing::Consumable> m_consumables;
};

}  // namespace Vantor

namespace VantorExtensions {
HardIAP ToHardIAP(const Vantor::Billing::Product& product);
}

}  // namespace quillby::game
