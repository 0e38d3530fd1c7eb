// The products bought in the store: each purchase told to the server and claimed, and those left pending till later.

#include "game/shop/inventory_system.h"

#include <algorithm>
#include <utility>

#include "game/audio/audio_wrapper.h"
#include "game/backend/player.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/server/client_operation_manager.h"
#include "game/backend/server/game_server_request_policy.h"
#include "game/common/answer.h"
#include "game/services/game_events.h"
#include "game/shop/product_purchase_popup.h"
#include "game/widgets/spinner_popup.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

using Vantor::Billing::Product;

constexpr auto STORE = ItemBundle::SourceType::HardIAP;

// Gives a copy, because the list it searches is local. Nothing is returned when the server has
// granted no store bundle with this id.
std::optional<ItemBundle> FindStoreBundle(const std::string& id) {
    const std::vector<ItemBundle> bundles = LoadedMetaGame()->GetBundles(STORE);
    const auto bundle = std::ranges::find(bundles, id, &ItemBundle::id);
    return bundle == bundles.end() ? std::nullopt : std::optional(*bundle);
}

}  // namespace

void InventorySystem::CompletePurchase(const std::string& id, const Product& product, const std::string& purchaseId,
                                       Callback<> onPurchased, Callback<bool> onFailed) {
    const std::string& productId = product.VirtualProductName;
    Log::Info("Purchase success: {}", productId);
    const auto& wallet = SessionManager::Instance()->Billing().GetConsumables();
    const auto entry = std::ranges::find(wallet, productId, &Vantor::Billing::Consumable::VirtualProductName);
    // The details are copied out of the wallet entry, and left empty when the wallet does not list
    // the product.
    const auto details = entry == wallet.end() ? std::nullopt : std::optional(entry->Details);

    ProductPurchased(product);
    // A purchase put back in the queue, for its grant had not come, is completed again but was made once.
    if (purchaseId.empty() || m_reportedPurchaseIds.insert(purchaseId).second) {
        Analytics::Instance()->IAPPurchased(product, details, purchaseId);
    }
    // The routine takes its own copies of the ids, since the references passed in may be gone by
    // the time it resumes.
    RunRoutine(this, CoFlushAfterPurchase(id, productId, std::move(onPurchased), std::move(onFailed)));
}

void InventorySystem::ProductPurchased(const Product& product) {
    EventManager::Fire<GameEvents::ProductPurchased>(product);
}

// Ends by calling exactly one of the two callbacks. It flushes the queued operations until the
// server answers with success or the player declines to retry, then looks for the granted bundle
// and claims it.
Steps InventorySystem::CoFlushAfterPurchase(std::string id, std::string productId, Callback<> onPurchased,
                                            Callback<bool> onFailed) {
    const Ref<ClientOperationManager> queue = ClientOperationManager::Instance();
    std::optional<ItemBundle> bundle;
    while (true) {
        const Answer<ServerRequestStatus> status;
        queue->Flush(status.Receiver(), ClientOperationManager::RequestType::WalletOptional);
        co_yield status.Wait();
        if (*status == ServerRequestStatus::Success) {
            // Success means only that the request went through. The bundle may still be absent,
            // and that is treated below like a declined retry.
            bundle = FindStoreBundle(id);
            break;
        }
        const Answer<bool> retry;
        const Ref<Popup> question = GameServerRequestPolicy::ShowNetworkErrorPopup(
            Prompts::NetworkMessage::PurchaseSyncError, true, retry.Receiver());
        // A question closed unanswered, as the end of a Secrets week closes every popup, counts as a no.
        co_yield Co::WaitUntil([&] { return retry.HasCome() || !question; });
        // HasCome is tested first, as there is no answer to read when the question was closed
        // without one.
        if (!retry.HasCome() || !*retry) break;
    }

    // Asks for a wallet request later, so the grant can still arrive. The false tells the caller
    // that the items were not consumed, which makes CoCompletePendingPurchase queue the purchase
    // again.
    if (!bundle) {
        queue->AddPendingWalletRequest();
        co_return onFailed(false);
    }
    Log::Info("Purchase went through to server: {}", id);
    ClaimPurchase(*bundle, productId);
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_purchase");
    onPurchased();
}

// The claim comes before the log, because LogGained reads the current amount of coins for its
// threshold.
void InventorySystem::ClaimPurchase(const ItemBundle& bundle, const std::string& productId) {
    LoadedMetaGame()->ClaimBundle(bundle.id);
    LogGained(bundle.consumables, ConsumableGainType::Paid, CurrencyGainAction::IAP, CurrencyGainSource::Shop,
              productId);
}

void InventorySystem::AddPendingPurchase(const Vantor::Billing::PurchaseInfo& info) {
    // The store's transaction id identifies a purchase: the same one reported twice is queued
    // once, while two purchases of one product have different ids and both stay.
    if (std::ranges::count(m_pendingPurchases, info.StorePurchaseId, &PendingPurchase::transactionId) > 0) return;
    Log::Info("Added pending purchase: {}", info.Product.VirtualProductName);
    m_pendingPurchases.push_back({.id = info.Product.VirtualProductName,
                                  .productId = info.Product.VirtualProductId,
                                  .transactionId = info.StorePurchaseId,
                                  .purchaseId = info.PurchaseId});
}

bool InventorySystem::HasPendingPurchases() const {
    // Counts bundles the server has granted but nobody has claimed, besides the queue. The meta
    // game may not be loaded yet, hence the null check.
    return !m_pendingPurchases.empty() || (LoadedMetaGame() && LoadedMetaGame()->GetBundle(STORE));
}

Routine InventorySystem::CompletePendingPurchases(Callback<> callback) {
    // One run at a time: a second would claim the grants that the first is waiting for, and the first would then queue
    // its purchases again for ever.
    if (m_completionRun.IsRunning()) {
        // A caller with a callback gets a routine of its own that waits for the current run;
        // without one it gets that run itself.
        return callback ? RunRoutine(this, CoAfterCompletionRun(std::move(callback))) : m_completionRun;
    }
    m_completionRun = RunRoutine(this, CoCompletePendingPurchases(std::move(callback)));
    return m_completionRun;
}

Steps InventorySystem::CoAfterCompletionRun(Callback<> callback) {
    co_yield Co::WaitOrContinue(m_completionRun);
    // Called without a check, as this routine is started only when there is a callback.
    callback();
}

Steps InventorySystem::CoCompletePendingPurchases(Callback<> callback) {
    // The queue is emptied before the loop. Purchases that fail are pushed onto the new queue and
    // wait for the next run, so this one cannot go round for ever.
    const std::vector<PendingPurchase> purchases = std::exchange(m_pendingPurchases, {});
    for (const PendingPurchase& purchase : purchases) co_yield CoCompletePendingPurchase(purchase);
    // Comes last, so that bundles which arrived during the loop are claimed too and their
    // purchases leave the queue again.
    co_yield CoClaimPendingHardIAPBundles();
    callback();
}

Steps InventorySystem::CoCompletePendingPurchase(PendingPurchase purchase) {
    Log::Info("Completing pending purchase: {}", purchase.id);
    const std::vector<Product> catalogue = SessionManager::Instance()->Billing().GetProducts();
    const auto product = std::ranges::find(catalogue, purchase.productId, &Product::VirtualProductId);
    // The purchase is not queued again. If the wallet request brings its bundle,
    // CoClaimPendingHardIAPBundles claims it without needing the catalogue.
    if (product == catalogue.end()) {
        // The server may grant it all the same.
        Log::Warning("The catalogue lacks a purchased product: {}", purchase.id);
        ClientOperationManager::Instance()->AddPendingWalletRequest();
        co_return;
    }

    const Ref<Popup> spinner = PopupHost::Show<SpinnerPopup>("Completing pending purchase...");
    const Answer<> purchased;
    const Answer<bool> failedAsConsumed;
    CompletePurchase(purchase.id, *product, purchase.purchaseId, purchased.Giving(), failedAsConsumed.Receiver());
    // One of the two answers always comes, since CoFlushAfterPurchase ends in one callback or the
    // other.
    co_yield Co::WaitUntil([&] { return purchased.HasCome() || failedAsConsumed.HasCome(); });
    if (spinner) spinner->Close();

    if (purchased.HasCome()) {
        co_yield Co::Wait(ProductPurchasePopup::ShowProductPurchased(VantorExtensions::ToHardIAP(*product), false));
    } else if (!*failedAsConsumed) {
        m_pendingPurchases.push_back(std::move(purchase));
    }
}

Steps InventorySystem::CoClaimPendingHardIAPBundles() {
    // The loop relies on ClaimPurchase taking the bundle out of the meta game, so that GetBundle
    // moves on to the next and finally returns none.
    while (const std::optional<ItemBundle> bundle = LoadedMetaGame()->GetBundle(STORE)) {
        Log::Info("Claiming pending HardIAP bundle: {}", bundle->id);
        const bool hasCatalogue = SessionManager::Instance()->IsBillingInitialized();
        const HardIAP* listed =
            hasCatalogue ? LoadedMetaGame()->Host().HardIAPFinder()->GetHardIAP(bundle->id) : nullptr;
        // Without billing, or for a product no longer listed, a product is made up from the
        // bundle's own id and consumables, so the player still gets the items and sees the popup.
        const HardIAP product = listed ? *listed : HardIAP{{bundle->id, bundle->consumables}, bundle->id};
        ClaimPurchase(*bundle, product.productId);

        // This was the grant that such a purchase was waiting for.
        const auto queued = std::ranges::find(m_pendingPurchases, bundle->id, &PendingPurchase::id);
        // One bundle settles one purchase: with two of the same product queued, the first entry
        // goes and the second waits for its own bundle.
        if (queued != m_pendingPurchases.end()) m_pendingPurchases.erase(queued);
        co_yield Co::Wait(ProductPurchasePopup::ShowProductPurchased(product, false));
    }
}

}  // namespace quillby::game
