#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "game/backend/system_dependency_manager.h"
#include "game/services/analytics/vocabulary.h"
#include "shared/config/economy/item_bundle.h"

namespace quillby::game {

namespace Vantor::Billing {
struct PurchaseInfo;
}

// What the player's session, its server, the analytics and the shared reward popups ask of the consumables as the
// interface counts them. The shop's `InventorySystem` answers: these are defined beside it, and each starts it as its
// `Instance()` does, but for `HasFinished`, which starts nothing.
namespace Inventory {

bool HasFinished();
SystemDependencyManager& DependencyManager();
int64_t GetAmount(const std::string& type);
void ResetSystem();
void NotifyConsumablesUpdated();
// A purchase the store has charged, to be granted by the game server.
void AddPendingPurchase(const Vantor::Billing::PurchaseInfo& info);
// Tells the analytics what a reward gave, from where.
void LogGained(std::span<const ConsumableBalance> items, ConsumableGainType gainType, CurrencyGainAction action,
               ItemBundle::SourceType sourceType, const std::string& detail);

}  // namespace Inventory

}  // namespace quillby::game
