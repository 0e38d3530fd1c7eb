#pragma once

#include <cstdint>
#include <string>

#include "game/backend/system_dependency_manager.h"

namespace quillby::game {

namespace Vantor::Billing {
struct PurchaseInfo;
}

// What the player's session, its server and the analytics ask of the consumables as the interface counts them. The
// shop's `InventorySystem` answers: these are defined beside it, and each starts it as its `Instance()` does, but for
// `HasFinished`, which starts nothing.
namespace Inventory {

bool HasFinished();
SystemDependencyManager& DependencyManager();
int64_t GetAmount(const std::string& type);
void ResetSystem();
void NotifyConsumablesUpdated();
// A purchase the store has charged, to be granted by the game server.
void AddPendingPurchase(const Vantor::Billing::PurchaseInfo& info);

}  // namespace Inventory

}  // namespace quillby::game
