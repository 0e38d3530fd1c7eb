#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "game/backend/system_dependency_manager.h"
#include "game/services/analytics/analytics.h"
#include "game/services/shop_open_source.h"
#include "shared/config/economy/item_bundle.h"

namespace quillby::game {

// The player's consumables as the interface sees them: how many there are now, in a level or outside, and whether a
// price can be paid. It also sees purchases that the store has charged through to the game server, and reports what is
// gained and spent. It starts when the player has logged in.
class InventorySystem : public StartupSystem<InventorySystem> {
public:
    // `SingletonBehaviour`'s, made once in this class's file rather than in every caller.
    static Ref<InventorySystem> Instance();

    using CurrencyGainAction = Analytics::CurrencyGainAction;
    using CurrencyGainSource = Analytics::CurrencyGainSource;
    using CurrencyUseTarget = Analytics::CurrencyUseTarget;
    // Reports the purchase to the analytics; to be called once it has been made.
    using LogDelegate = Callback<>;

    void Initialize(SystemDependencyManager& dependencyManager) override;
    void ResetSystem();

    int64_t GetAmount(const std::string& type) const;
    void NotifyConsumablesUpdated();

    // Changes no balance: `onSuccess` does the paying. A player who is short is offered a way to get more, and
    // `onFailure` comes only when they turn down energy.
    void TryPurchase(ConsumableBalances prices, CurrencyUseTarget target, int64_t amountToGain, ShopOpenSource source,
                     std::string detail, Callback<LogDelegate> onSuccess, Callback<bool> onFailure = {});
    void TryPurchase(ConsumableBalance price, CurrencyUseTarget target, int64_t amountToGain, ShopOpenSource source,
                     std::string detail, Callback<LogDelegate> onSuccess, Callback<bool> onFailure = {});

    // Has the server grant a purchase that the store has charged, and claims it. `onFailed` learns whether its items
    // had been consumed already.
    void CompletePurchase(const std::string& id, const Vantor::Billing::Product& product, const std::string& purchaseId,
                          Callback<> onPurchased, Callback<bool> onFailed);
    void ProductPurchased(const Vantor::Billing::Product& product);
    void AddPendingPurchase(const Vantor::Billing::PurchaseInfo& info);
    bool HasPendingPurchases() const;
    Routine CompletePendingPurchases(Callback<> callback = {});

    void LogItemUse(const ConsumableBalance& price, ConsumableConsumptionSummary summary, CurrencyUseTarget target);
    void LogPurchase(const ConsumableBalance& price, ConsumableConsumptionSummary summary, CurrencyUseTarget target,
                     int64_t amountToGain, const std::string& detail, ShopOpenSource source);
    void LogPurchase(std::span<const ConsumableBalance> prices, std::span<const ConsumableConsumptionSummary> summaries,
                     CurrencyUseTarget target, int64_t amountToGain, const std::string& detail, ShopOpenSource source);
    void LogGained(const ConsumableBalance& item, ConsumableGainType gainType, CurrencyGainAction action,
                   CurrencyGainSource source, const std::string& detail);
    void LogGained(std::span<const ConsumableBalance> items, ConsumableGainType gainType, CurrencyGainAction action,
                   CurrencyGainSource source, const std::string& detail);
    void LogGained(std::span<const ConsumableBalance> items, ConsumableGainType gainType, CurrencyGainAction action,
                   ItemBundle::SourceType sourceType, const std::string& detail);

protected:
    void OnAwake() override;

private:
    // Charged by the store, and not yet confirmed by the game server.
    struct PendingPurchase {
        std::string id;  // The product's catalogue name, and its bundle's id.
        std::string productId;
        std::string transactionId;
        std::string purchaseId;
    };

    void OfferMore(const ConsumableBalance& price, ShopOpenSource source, const std::string& detail, Callback<> retry,
                   Callback<bool> onFailure);
    Steps CoFlushAfterPurchase(std::string id, std::string productId, Callback<> onPurchased, Callback<bool> onFailed);
    void ClaimPurchase(const ItemBundle& bundle, const std::string& productId);
    Steps CoCompletePendingPurchases(Callback<> callback);
    Steps CoAfterCompletionRun(Callback<> callback);
    Steps CoCompletePendingPurchase(PendingPurchase purchase);
    Steps CoClaimPendingHardIAPBundles();

    std::vector<PendingPurchase> m_pendingPurchases;
    // The purchases reported to the analytics, each once however many completions it takes; kept across sessions.
    std::set<std::string> m_reportedPurchaseIds;
    Routine m_completionRun;
};

}  // namespace quillby::game
