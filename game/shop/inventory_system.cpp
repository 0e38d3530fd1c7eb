/*
 * Answers how much of a consumable the player has, checks prices against it and reports gains and
 * spending to the analytics. A purchase goes through TryPurchase: if every price can be met, the
 * caller's onSuccess gets a delegate that logs the purchase, and otherwise OfferMore opens a popup
 * suited to what is missing. The second half defines the functions of Inventory, which mostly pass
 * their calls on to the InventorySystem singleton and otherwise open or steer the shop popups.
 * Completing store purchases is left to other methods of the same class.
 */
#include "game/shop/inventory_system.h"

#include <algorithm>
#include <utility>

#include "game/backend/inventory.h"
#include "game/backend/login/player_login_system.h"
#include "game/backend/player.h"
#include "game/content/data/consumable_data.h"
#include "game/services/game_events.h"
#include "game/services/local_notification_manager.h"
#include "game/services/running_level.h"
#include "game/shop/item_info_popup.h"
#include "game/shop/out_of_energy_popup.h"
#include "game/shop/product_purchase_popup.h"
#include "game/shop/shop_popup.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

// An empty text is reported as no detail at all rather than as an empty one.
Analytics::Detail DetailOf(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional(text);
}

}  // namespace

COMPONENT(InventorySystem);

Ref<InventorySystem> InventorySystem::Instance() {
    return SingletonBehaviour::Instance();
}

void InventorySystem::OnAwake() {
    m_dependencyManager.Start({PlayerLoginSystem::Instance()});
}

void InventorySystem::Initialize(SystemDependencyManager& dependencyManager) {
    dependencyManager.InitializeFinished();
    // The player's own setting is applied here because player data can be read only after the
    // login this system waits for. A missing notification manager is passed over.
    if (const Ref<LocalNotificationManager> notifications = LocalNotificationManager::ExistingInstance()) {
        notifications->SetLocalNotificationsEnabled(Player::Instance()->Data().localData.localNotificationsEnabled);
    }
}

// The routines are stopped before the queue is cleared: a completion still running could otherwise
// put its purchase back afterwards. The ids already reported to the analytics are kept.
void InventorySystem::ResetSystem() {
    StopAllRoutines(this);
    m_pendingPurchases.clear();
    m_dependencyManager.ReInitialize();
}

// During a level the level's own count wins over the saved one, which may lag behind it. Energy is
// the exception and is read from the meta game even then, as are types for which the level gives
// no count.
int64_t InventorySystem::GetAmount(const std::string& type) const {
    const std::optional<int64_t> inLevel = RunningLevel::ConsumableAmount(type);
    return inLevel && type != ConsumableType::Energy ? *inLevel : LoadedMetaGame()->GetConsumables(type);
}

void InventorySystem::NotifyConsumablesUpdated() {
    EventManager::Fire<GameEvents::ConsumableUpdated>();
}

// Wraps the one price in a list, so that both forms share the same check, offer and logging.
void InventorySystem::TryPurchase(ConsumableBalance price, CurrencyUseTarget target, int64_t amountToGain,
                                  ShopOpenSource source, std::string detail, Callback<LogDelegate> onSuccess,
                                  Callback<bool> onFailure) {
    TryPurchase(ConsumableBalances{std::move(price)}, target, amountToGain, source, std::move(detail),
                std::move(onSuccess), std::move(onFailure));
}

void InventorySystem::TryPurchase(ConsumableBalances prices, CurrencyUseTarget target, int64_t amountToGain,
                                  ShopOpenSource source, std::string detail, Callback<LogDelegate> onSuccess,
                                  Callback<bool> onFailure) {
    std::vector<ConsumableConsumptionSummary> summaries;
    for (const ConsumableBalance& price : prices) {
        // The first price that cannot be met ends the check. With 30 coins held and a price of 50,
        // 30 < 50 leads to OfferMore and onSuccess is not called; with exactly 50 held the price
        // passes.
        if (GetAmount(price.type) < price.amount) {
            // The retry copies all the arguments, as it may run long after this call has returned.
            // It starts the whole check again, since any of the balances may have changed
            // meanwhile.
            const auto retry = [=, this] {
                TryPurchase(prices, target, amountToGain, source, detail, onSuccess, onFailure);
            };
            return OfferMore(price, source, detail, {this, retry}, onFailure);
        }
        // The split into free and paid units is taken before onSuccess pays, because the payment
        // changes the balance it is worked out from.
        summaries.push_back(Player::Instance()->GetConsumptionSummary(price.type, price.amount));
    }
    // Nothing is logged yet. The caller runs the delegate once the payment has gone through, and
    // it reports the summaries gathered above.
    onSuccess({this, [=, this] { LogPurchase(prices, summaries, target, amountToGain, detail, source); }});
}

// Only the energy popup is given the retry and the failure callback. On the other paths the player
// has to start the purchase again, and the caller hears nothing.
void InventorySystem::OfferMore(const ConsumableBalance& price, ShopOpenSource source, const std::string& detail,
                                Callback<> retry, Callback<bool> onFailure) {
    if (price.type == ConsumableType::Energy) {
        PopupHost::Show<OutOfEnergyPopup>(
            ContentTable{{"OnPurchase", retry}, {"OnCancel", onFailure}, {"openSource", source}});
    } else if (!ConsumableData::IsCurrency(price.type)) {
        // Consumables that are not currencies are offered in their info popup, together with the
        // missing price.
        ItemInfoPopup::ShowPrice(price);
    } else if (price.type == ConsumableType::Coins && !PopupHost::Get<ShopPopup>()) {
        ShopPopup::OpenCoinShop(source, detail);
    }
}

// Using an item counts as an activation, whereas LogPurchase reports a purchase along with the
// amount gained, the detail and the shop source.
void InventorySystem::LogItemUse(const ConsumableBalance& price, ConsumableConsumptionSummary summary,
                                 CurrencyUseTarget target) {
    Analytics::Instance()->CurrencyUsed(price.type, summary.free, summary.paid,
                                        Analytics::CurrencyUseAction::Activation, target);
}

void InventorySystem::LogPurchase(const ConsumableBalance& price, ConsumableConsumptionSummary summary,
                                  CurrencyUseTarget target, int64_t amountToGain, const std::string& detail,
                                  ShopOpenSource source) {
    Analytics::Instance()->CurrencyUsed(price.type, summary.free, summary.paid, Analytics::CurrencyUseAction::Purchase,
                                        target, amountToGain, DetailOf(detail), source);
}

// Prices and summaries are matched by position, so both must be in the same order; whatever the
// longer list has beyond the shorter is not logged.
void InventorySystem::LogPurchase(std::span<const ConsumableBalance> prices,
                                  std::span<const ConsumableConsumptionSummary> summaries, CurrencyUseTarget target,
                                  int64_t amountToGain, const std::string& detail, ShopOpenSource source) {
    for (size_t index = 0; index < std::min(prices.size(), summaries.size()); ++index) {
        LogPurchase(prices[index], summaries[index], target, amountToGain, detail, source);
    }
}

void InventorySystem::LogGained(const ConsumableBalance& item, ConsumableGainType gainType, CurrencyGainAction action,
                                CurrencyGainSource source, const std::string& detail) {
    // An item counts wholly as paid or wholly as free. For 100 coins, Paid gives free 0 and paid
    // 100, and any other gain type gives free 100 and paid 0.
    const int64_t paid = gainType == ConsumableGainType::Paid ? item.amount : 0;
    Analytics::Instance()->CurrencyGained(item.type, item.amount - paid, paid, action, source, DetailOf(detail));
    // The threshold is checked against the current amount, so gains should be logged after they
    // have been granted.
    if (item.type == ConsumableType::Coins)
        Analytics::Instance()->TryLogHardCurrencyThresholdReached(GetAmount(item.type));
}

void InventorySystem::LogGained(std::span<const ConsumableBalance> items, ConsumableGainType gainType,
                                CurrencyGainAction action, CurrencyGainSource source, const std::string& detail) {
    for (const ConsumableBalance& item : items) LogGained(item, gainType, action, source, detail);
}

void InventorySystem::LogGained(std::span<const ConsumableBalance> items, ConsumableGainType gainType,
                                CurrencyGainAction action, ItemBundle::SourceType sourceType,
                                const std::string& detail) {
    LogGained(items, gainType, action, Analytics::ItemBundleSourceToCurrencyGainSource(sourceType), detail);
}

bool Inventory::HasFinished() {
    return InventorySystem::HasFinished();
}

// The popup for a single product counts as the shop as well.
bool Inventory::IsShopOpen() {
    return PopupHost::IsOpen<ShopPopup>() || PopupHost::IsOpen<ProductPurchasePopup>();
}

SystemDependencyManager& Inventory::DependencyManager() {
    return InventorySystem::Instance()->DependencyManager();
}

int64_t Inventory::GetAmount(const std::string& type) {
    return InventorySystem::Instance()->GetAmount(type);
}

void Inventory::ResetSystem() {
    InventorySystem::Instance()->ResetSystem();
}

void Inventory::NotifyConsumablesUpdated() {
    InventorySystem::Instance()->NotifyConsumablesUpdated();
}

void Inventory::AddPendingPurchase(const Vantor::Billing::PurchaseInfo& info) {
    InventorySystem::Instance()->AddPendingPurchase(info);
}

void Inventory::LogGained(std::span<const ConsumableBalance> items, ConsumableGainType gainType,
                          CurrencyGainAction action, ItemBundle::SourceType sourceType, const std::string& detail) {
    InventorySystem::Instance()->LogGained(items, gainType, action, sourceType, detail);
}

void Inventory::TryPurchase(ConsumableBalances prices, CurrencyUseTarget target, int64_t amountToGain,
                            ShopOpenSource source, std::string detail, Callback<LogDelegate> onSuccess,
                            Callback<bool> onFailure) {
    InventorySystem::Instance()->TryPurchase(std::move(prices), target, amountToGain, source, std::move(detail),
                                             std::move(onSuccess), std::move(onFailure));
}

void Inventory::TryPurchase(ConsumableBalance price, CurrencyUseTarget target, int64_t amountToGain,
                            ShopOpenSource source, std::string detail, Callback<LogDelegate> onSuccess,
                            Callback<bool> onFailure) {
    InventorySystem::Instance()->TryPurchase(price, target, amountToGain, source, std::move(detail),
                                             std::move(onSuccess), std::move(onFailure));
}

// Opens the shop without looking for one already open, and hands the popup to the caller;
// ShowCoinShop makes those checks.
Ref<Popup> Inventory::OpenCoinShop(ShopOpenSource source, const std::string& detail) {
    return ShopPopup::OpenCoinShop(source, detail);
}

void Inventory::ShowEnergyShop(ShopOpenSource source) {
    // A second request while the popup is up does nothing. No purchase or cancel callback is
    // passed, as no purchase is waiting for the energy.
    if (!PopupHost::IsOpen<OutOfEnergyPopup>()) PopupHost::Show<OutOfEnergyPopup>(ContentTable{{"openSource", source}});
}

void Inventory::ShowCoinShop(ShopOpenSource source) {
    // An open product popup is closed first, and it may use up the click: if it blocks the
    // opening, the shop stays closed until the next request.
    if (const Ref<ProductPurchasePopup> purchase = PopupHost::Get<ProductPurchasePopup>()) {
        purchase->Close();
        if (purchase->BlocksShopOpenClick()) return;
    }
    // A shop that is already open is moved to its coins instead of being opened a second time.
    if (const Ref<ShopPopup> shop = PopupHost::Get<ShopPopup>()) return shop->GotoCoins(true);
    ShopPopup::OpenCoinShop(source, {});
}

void Inventory::ShowItemInfo(const std::string& type, Callback<const SoftIAP&> onPurchased) {
    if (const Ref<ItemInfoPopup> popup = PopupHost::Show<ItemInfoPopup>()) {
        popup->SetConsumable(type, true, std::nullopt);
        // The handler is added to this popup only, so it hears nothing from an info popup opened
        // another way.
        popup->OnPurchased.Add(std::move(onPurchased));
    }
}

void Inventory::LogItemUse(const ConsumableBalance& price, ConsumableConsumptionSummary summary,
                           CurrencyUseTarget target) {
    InventorySystem::Instance()->LogItemUse(price, summary, target);
}

void Inventory::LogGained(std::span<const ConsumableBalance> items, ConsumableGainType gainType,
                          CurrencyGainAction action, CurrencyGainSource source, const std::string& detail) {
    InventorySystem::Instance()->LogGained(items, gainType, action, source, detail);
}

}  // namespace quillby::game
