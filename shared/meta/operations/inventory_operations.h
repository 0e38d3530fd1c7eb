/*
 * Declares the operations that move consumables in and out of a player's inventory, directly or
 * through purchases, bundles and gifts. Each one carries its own parameters, names its kind to the
 * base constructor, and does its work in Apply against a given context. Describe lists the fields
 * that make up its recorded form. The constructor arguments have defaults, so an operation can be
 * created empty and filled in afterwards.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "base/record/record.h"
#include "shared/meta/operations/operation.h"

namespace quillby::meta {

// Common part of the operations that concern a single consumable type. The protected constructor
// means that it exists only as the base of a concrete operation.
struct InventoryOperation : MetaGameOperation {
    std::string consumable;

    static void Describe(Fields<InventoryOperation>& fields);

protected:
    InventoryOperation(OperationType kind, std::string consumable)
        : MetaGameOperation(kind), consumable(std::move(consumable)) {}
};

// Adds to a balance, and activates the consumable straight away if it can be.
struct InventoryDepositOperation : InventoryOperation {
    int64_t amount = 0;
    // Tells bought items from given ones, and counts as free unless the creator says otherwise.
    ConsumableGainType gainType = ConsumableGainType::Free;

    explicit InventoryDepositOperation(std::string type = {}, int64_t amount = 0,
                                       ConsumableGainType gainType = ConsumableGainType::Free)
        : InventoryOperation(OperationType::InventoryDeposit, std::move(type)), amount(amount), gainType(gainType) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<InventoryDepositOperation>& fields);
};

// Takes nothing when the balance is short.
struct InventoryWithdrawOperation : InventoryOperation {
    int64_t amount = 0;

    explicit InventoryWithdrawOperation(std::string type = {}, int64_t amount = 0)
        : InventoryOperation(OperationType::InventoryWithdraw, std::move(type)), amount(amount) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<InventoryWithdrawOperation>& fields);
};

// Uses up the whole balance of a consumable that has an effect.
struct ActivateConsumablesOperation : InventoryOperation {
    explicit ActivateConsumablesOperation(std::string type = {})
        : InventoryOperation(OperationType::ActivateConsumables, std::move(type)) {}
    OperationResult Apply(const OperationContext& context) override;
};

// Buys a configured product with a consumable from the player's own balance. It carries the
// product's id alone; price and items are looked up in the configuration when it is applied.
struct SoftIAPPurchaseOperation : MetaGameOperation {
    std::string productId;

    explicit SoftIAPPurchaseOperation(std::string productId = {})
        : MetaGameOperation(OperationType::SoftIAPPurchase), productId(std::move(productId)) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<SoftIAPPurchaseOperation>& fields);
};

// Opens a waiting bundle and removes it from the save, so a second claim of the same id fails once
// no such bundle is left.
struct ClaimItemBundleOperation : MetaGameOperation {
    std::string bundleId;

    explicit ClaimItemBundleOperation(std::string bundleId = {})
        : MetaGameOperation(OperationType::ClaimBundle), bundleId(std::move(bundleId)) {}
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<ClaimItemBundleOperation>& fields);
};

// Draws a gift, and leaves it waiting as a bundle.
struct GiftBoxOperation : MetaGameOperation {
    std::string sourceId;  // What earned it, such as an advert's placement.

    explicit GiftBoxOperation(std::string sourceId = {})
        : MetaGameOperation(OperationType::GiftBox), sourceId(std::move(sourceId)) {}
    // Built from the timestamp, so it gives the final id only after the operation has been
    // stamped.
    std::string BundleId() const { return fmt::format("GiftBox-{}", timestamp); }
    OperationResult Apply(const OperationContext& context) override;

    static void Describe(Fields<GiftBoxOperation>& fields);
};

}  // namespace quillby::meta
