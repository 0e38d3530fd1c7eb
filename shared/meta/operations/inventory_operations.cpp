/*
 * Applies the operations that change a player's balances and bundles. Each Apply works on the save
 * in its context and makes its checks before it changes anything. Deposits raise a balance and
 * then try to activate the consumable, while purchases and bundle claims hand their items to
 * GainItems, marked as paid or free. Gift boxes go through a bundle first, which a later claim
 * opens.
 */
#include "shared/meta/operations/inventory_operations.h"

#include "shared/config/lookup.h"
#include "shared/meta/steps/inventory_steps.h"
#include "shared/meta/steps/reward_manager.h"
#include "shared/meta/steps/secrets_steps.h"

namespace quillby::meta {

void InventoryOperation::Describe(Fields<InventoryOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(consumable).Required();
}

void InventoryDepositOperation::Describe(Fields<InventoryDepositOperation>& fields) {
    fields.Base<InventoryOperation>();
    FIELD(amount).Required();
    FIELD(gainType);
}

void InventoryWithdrawOperation::Describe(Fields<InventoryWithdrawOperation>& fields) {
    fields.Base<InventoryOperation>();
    FIELD(amount).Required();
}

void SoftIAPPurchaseOperation::Describe(Fields<SoftIAPPurchaseOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(productId).Required();
}

void ClaimItemBundleOperation::Describe(Fields<ClaimItemBundleOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(bundleId).Required();
}

void GiftBoxOperation::Describe(Fields<GiftBoxOperation>& fields) {
    fields.Base<MetaGameOperation>();
    FIELD(sourceId);
}

OperationResult InventoryDepositOperation::Apply(const OperationContext& context) {
    // Amounts above the limit are refused, while zero and negative ones succeed without any
    // change. This keeps a negative deposit from acting as a withdrawal.
    if (amount > MAX_AMOUNT) return RefuseAsImplausible(context);
    if (amount > 0) {
        context.save.GetOrCreateConsumableState(consumable).Gain(amount, gainType);
        // Activation must follow the gain, because it works on the balance that the gain has just
        // raised.
        TryActivateConsumable(context, consumable);
    }
    return OperationResult::Success;
}

OperationResult InventoryWithdrawOperation::Apply(const OperationContext& context) {
    if (amount > MAX_AMOUNT) return RefuseAsImplausible(context);
    // The result is a success whether or not the balance covered the amount.
    if (amount > 0) context.save.GetOrCreateConsumableState(consumable).Consume(amount);
    return OperationResult::Success;
}

OperationResult ActivateConsumablesOperation::Apply(const OperationContext& context) {
    TryActivateConsumable(context, consumable);
    return OperationResult::Success;
}

OperationResult SoftIAPPurchaseOperation::Apply(const OperationContext& context) {
    const SoftIAP* product = context.master.economyConfig.GetSoftIAP(productId);
    if (!product) return Fail(context, "Missing soft iap: {}", productId);
    const ConsumableBalance& price = product->price;
    // The balance is checked before anything is taken, so a refused purchase has no effect: at a
    // price of 100, a balance of 99 fails and 100 is enough.
    if (context.save.GetAmount(price.type) < price.amount) return OperationResult::Failure;

    // A free product skips this, so no consumable state is created just to take nothing from it.
    if (price.amount > 0) context.save.GetOrCreateConsumableState(price.type).Consume(price.amount);
    GainItems(context, product->items, ConsumableGainType::Paid);
    return OperationResult::Success;
}

OperationResult ClaimItemBundleOperation::Apply(const OperationContext& context) {
    using Source = ItemBundle::SourceType;
    const ItemBundle* bundle = context.save.GetBundle(bundleId);
    if (!bundle) return Fail(context, "Missing item bundle: {}", bundleId);

    // When the items cannot be given, the claim still goes through: the bundle is removed and
    // reported, and the player gains nothing from it.
    if (CanGiveItems(context.master, context.save, *bundle)) {
        const bool isBought = bundle->source == Source::HardIAP || bundle->source == Source::SoftIAP;
        GainItems(context, bundle->consumables, isBought ? ConsumableGainType::Paid : ConsumableGainType::Free);
    }
    if (bundle->source == Source::SecretsLeaderboard) TryCompleteKeyQuest(context);
    if (context.callbacks) context.callbacks->ReportBundleClaimed(bundleId, timestamp);
    // Removal comes last because the bundle pointer refers to an entry of the save, and its source
    // and consumables are read above.
    TakeLastBy(context.save.bundles, &ItemBundle::id, bundleId);
    context.logger.Log("Claimed bundle: {}", bundleId);
    return OperationResult::Success;
}

OperationResult GiftBoxOperation::Apply(const OperationContext& context) {
    // The operation's own timestamp feeds both the draw and the bundle id, so neither depends on
    // when Apply runs.
    const MetaGameRewards gift = DrawGiftBoxRewards(context, context.master.economyConfig.giftBoxRewards, timestamp);
    MetaGameRewardManager::CreateBundle(context, gift, BundleId(), ItemBundle::SourceType::GiftBox, sourceId);
    return OperationResult::Success;
}

}  // namespace quillby::meta
