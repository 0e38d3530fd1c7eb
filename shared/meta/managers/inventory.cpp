/*
 * Reads and changes the player's balances by two routes: energy is written straight into the
 * state, while other types go through operations. Reading energy first regenerates it, so even a
 * query can write to the state and stop the timer. Gains, purchases, claims and activations start
 * the temporary effect of an item before they apply the operation that books it. Prices are
 * checked as a whole before any part is taken.
 */
#include "shared/meta/managers/inventory.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "shared/config/lookup.h"
#include "shared/config/meta_game_exception.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/operations/inventory_operations.h"
#include "shared/meta/steps/reward_manager.h"

namespace quillby::meta {

// The state is bound once, so it has to remain the same object for as long as the inventory lives.
MetaGameInventory::MetaGameInventory(MetaGame& metaGame) : m_metaGame(metaGame), m_state(metaGame.State()) {}

void MetaGameInventory::Update() {
    // Energy goes first: regeneration needs an effect that has just ended to be still in the list,
    // or the time it covered would be counted at the normal rate.
    UpdateEnergy();
    UpdateTemporaryEffects();
}

int64_t MetaGameInventory::GetConsumables(const std::string& type) {
    return type == ConsumableType::Energy ? UpdateEnergy() : m_state.GetAmount(type);
}

int64_t MetaGameInventory::GainConsumables(const std::string& type, int64_t amount, ConsumableGainType gainType) {
    if (type == ConsumableType::Energy) {
        // Adds without a cap, but the update at the end brings the balance of an initialised
        // player back to the maximum: with a maximum of 5, a gain of 3 on top of 4 returns 5.
        m_state.GetOrCreateConsumableState(type).Gain(amount, gainType);
    } else {
        // The type may be a name inside the state, which the effect and the operation both add to.
        InventoryDepositOperation deposit(type, amount, gainType);
        ActivateConsumableTemporaryEffect(deposit.consumable, amount);
        m_metaGame.OperationManager().Apply(deposit);
        // Uses the operation's own copy of the name, as the caller's may have moved with the
        // state.
        return GetConsumables(deposit.consumable);
    }
    return UpdateEnergy();
}

void MetaGameInventory::LoseConsumables(const std::string& type, int64_t amount) {
    if (type == ConsumableType::Energy) {
        // Does not start the timer. While that is stopped, the next update fills energy up again,
        // so a loss that should last goes through TakeEnergy.
        m_state.GetOrCreateConsumableState(type).Consume(amount);
    } else {
        m_metaGame.OperationManager().Apply(InventoryWithdrawOperation(type, amount));
    }
}

void MetaGameInventory::SetConsumables(const std::string& type, int64_t amount, ConsumableGainType gainType) {
    if (amount < 0) {
        throw std::invalid_argument(
            fmt::format("Trying to set negative consumable balance: {}, amount: {}", type, amount));
    }
    m_metaGame.Logger().Log("Set consumable {}: {}", type, amount);
    if (type == ConsumableType::Energy) {
        // Written directly because UpdateEnergy stores its result through here; going by
        // GainConsumables would lead back into UpdateEnergy. The whole entry is replaced, so the
        // balance is all free and `gainType` plays no part.
        m_state.GetOrCreateConsumableState(type) = {.type = type, .amountFree = amount};
        return;
    }
    // Other types are moved by the difference: from 30 held to 50 is a gain of 20, from 50 to 30 a
    // loss of 20, and an equal amount applies no operation. A gain made this way also starts the
    // type's effect, if it has one.
    const int64_t held = m_state.GetAmount(type);
    if (amount > held) {
        GainConsumables(type, amount - held, gainType);
    } else if (amount < held) {
        LoseConsumables(type, held - amount);
    }
}

bool MetaGameInventory::CanPay(const std::string& type, int64_t amount) {
    const int64_t balance = GetConsumables(type);
    if (balance < amount) m_metaGame.Logger().Log("Cannot pay: {} x{} -- bal: {}", type, amount, balance);
    return balance >= amount;
}

bool MetaGameInventory::CanPay(std::span<const ConsumableBalance> price) {
    // Merged first, because two parts of 60 in one type would each pass against a balance of 100
    // although together they cost 120.
    return std::ranges::all_of(MetaGameRewardManager::MergeDuplicates(price),
                               [this](const ConsumableBalance& part) { return CanPay(part); });
}

bool MetaGameInventory::Pay(const std::string& type, int64_t amount) {
    if (!CanPay(type, amount)) return false;
    m_metaGame.LoseConsumables(type, amount);
    return true;
}

bool MetaGameInventory::Pay(std::span<const ConsumableBalance> price) {
    // Parts taken before a failing one are not given back, so this check of the whole price has to
    // come before the first payment.
    if (!CanPay(price)) return false;
    for (const ConsumableBalance& part : price) {
        if (Pay(part)) continue;
        m_metaGame.Logger().Log("Can't pay part of price: {} -- bal: {}", part.ToString(), GetConsumables(part.type));
        return false;
    }
    return true;
}

bool MetaGameInventory::CanPurchaseSoftIAP(const std::string& id) {
    const SoftIAP* product = m_metaGame.MasterConfig().economyConfig.GetSoftIAP(id);
    // An unknown product is merely not purchasable here, while PurchaseSoftIAP throws for it.
    return product && CanPay(product->price);
}

std::optional<ItemBundle> MetaGameInventory::PurchaseSoftIAP(const std::string& id) {
    const SoftIAP* product = m_metaGame.MasterConfig().economyConfig.GetSoftIAP(id);
    if (!product) throw MetaGameException(404, "Soft IAP missing: " + id);
    if (!CanPay(product->price)) return std::nullopt;
    // The operation uses a timed item up as it grants it, so its effect has to start here or never.
    for (const ConsumableBalance& item : product->items) {
        // Activation throws for a type that is not configured, so such items are passed over.
        if (m_metaGame.MasterConfig().economyConfig.FindConsumable(item.type))
            ActivateConsumableTemporaryEffect(item.type, item.amount);
    }
    // Neither the price nor the items are booked in this method; the operation gets only the
    // product's id.
    m_metaGame.OperationManager().Apply(SoftIAPPurchaseOperation(id));
    return ItemBundle{.id = id, .source = ItemBundle::SourceType::SoftIAP, .consumables = product->items};
}

// The pointers lead into the master configuration and hold only as long as its package list stays
// unchanged.
std::vector<const SoftIAP*> MetaGameInventory::GetConsumableInventoryIAPs(std::string_view type) const {
    std::vector<const SoftIAP*> packages;
    for (const SoftIAP& package : m_metaGame.MasterConfig().economyConfig.iapItemConfig.inventoryPackages) {
        if (FindBy(package.items, &ConsumableBalance::type, type)) packages.push_back(&package);
    }
    return packages;
}

void MetaGameInventory::ActivateConsumables() {
    // By position, because an activation may grant a type that is new to the list. That one is then activated too.
    for (size_t index = 0; index < m_state.Consumables().size(); ++index) {
        // A copy, since the activation below may grow the list and move its entries.
        const ConsumableBalance held = m_state.Consumables()[index].Balance();
        const ConsumableConfig* config = m_metaGame.MasterConfig().economyConfig.FindConsumable(held.type);
        if (held.amount < 1 || !config || !config->IsUsable()) continue;
        ActivateConsumableTemporaryEffect(held.type, held.amount);
        m_metaGame.OperationManager().Apply(ActivateConsumablesOperation(held.type));
    }
}

std::optional<ItemBundle> MetaGameInventory::GetBundle(std::string_view id) const {
    return CopyOf(m_state.GetBundle(id));
}

std::optional<ItemBundle> MetaGameInventory::GetBundle(ItemBundle::SourceType source) const {
    return CopyOf(m_state.GetBundle(source));
}

std::vector<ItemBundle> MetaGameInventory::GetBundles(ItemBundle::SourceType source) const {
    std::vector<ItemBundle> bundles;
    std::ranges::copy_if(m_state.bundles, std::back_inserter(bundles),
                         [&](const ItemBundle& bundle) { return bundle.source == source; });
    return bundles;
}

ItemBundle MetaGameInventory::ClaimBundle(std::string_view id) {
    // A copy, so that the operation and the return value do not depend on the bundle staying in
    // the state.
    const std::optional<ItemBundle> bundle = GetBundle(id);
    if (!bundle) throw std::runtime_error(fmt::format("Trying to claim non-existing bundle: {}", id));
    // An item that this configuration does not know has no effect to start, and the operation grants it all the same.
    for (const ConsumableBalance& item : bundle->consumables) {
        if (m_metaGame.MasterConfig().economyConfig.FindConsumable(item.type))
            ActivateConsumableTemporaryEffect(item.type, item.amount);
    }
    // Only bundles bought with real money count as a purchase; rewards and soft purchases leave
    // the time alone.
    if (bundle->source == ItemBundle::SourceType::HardIAP) m_state.lastPurchaseTime = m_metaGame.Now();
    m_metaGame.OperationManager().Apply(ClaimItemBundleOperation(bundle->id));
    return *bundle;
}

}  // namespace quillby::meta
