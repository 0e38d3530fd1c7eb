#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "game/prelude.h"
#include "game/services/analytics/vocabulary.h"
#include "game/services/shop_open_source.h"
#include "shared/config/economy/consumable.h"
#include "shared/config/economy/item_bundle.h"

namespace quillby {
struct SoftIAP;
}

namespace quillby::korvel {
class Popup;
}

namespace quillby::game {

class SystemDependencyManager;

namespace Vantor::Billing {
struct PurchaseInfo;
}

// What the player's session, its server, the analytics, the shared reward popups and the level ask of the
// consumables as the interface counts them. The shop's `InventorySystem` answers: these are defined beside it, and
// each starts it as its `Instance()` does, but for `HasFinished` and `IsShopOpen`, which start nothing.
namespace Inventory {

// Reports the purchase to the analytics; to be called once it has been made.
using LogDelegate = Callback<>;

bool HasFinished();
// The shop or a purchase's confirmation is open.
bool IsShopOpen();
SystemDependencyManager& DependencyManager();
int64_t GetAmount(const std::string& type);
void ResetSystem();
void NotifyConsumablesUpdated();
// A purchase the store has charged, to be granted by the game server.
void AddPendingPurchase(const Vantor::Billing::PurchaseInfo& info);
// Tells the analytics what a reward gave, from where.
void LogGained(std::span<const ConsumableBalance> items, ConsumableGainType gainType, CurrencyGainAction action,
               ItemBundle::SourceType sourceType, const std::string& detail);

// Changes no balance: `onSuccess` does the paying. A player who is short is offered a way to get more, and `onFailure`
// comes only when they turn down energy.
void TryPurchase(ConsumableBalances prices, CurrencyUseTarget target, int64_t amountToGain, ShopOpenSource source,
                 std::string detail, Callback<LogDelegate> onSuccess, Callback<bool> onFailure = {});
void TryPurchase(ConsumableBalance price, CurrencyUseTarget target, int64_t amountToGain, ShopOpenSource source,
                 std::string detail, Callback<LogDelegate> onSuccess, Callback<bool> onFailure = {});
// The shop's coins, opened from `source`; null when it cannot be shown.
Ref<Popup> OpenCoinShop(ShopOpenSource source, const std::string& detail);
// What the map's top bar opens from its counters. Energy: the out-of-energy popup, unless it is up already. Coins: a
// purchase's confirmation closes first (and one that asks it keeps the shop shut), and a shop that is open already
// turns to its coins rather than open again.
void ShowEnergyShop(ShopOpenSource source);
void ShowCoinShop(ShopOpenSource source);
// Explains a consumable that is a price and sells the smallest pack that covers what the player lacks; `onPurchased`
// hears of each pack bought there.
void ShowItemInfo(const std::string& type, Callback<const SoftIAP&> onPurchased);
void LogItemUse(const ConsumableBalance& price, ConsumableConsumptionSummary summary, CurrencyUseTarget target);
void LogGained(std::span<const ConsumableBalance> items, ConsumableGainType gainType, CurrencyGainAction action,
               CurrencyGainSource source, const std::string& detail);

}  // namespace Inventory

}  // namespace quillby::game
