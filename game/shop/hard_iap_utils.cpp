/*
 * Runs a store purchase as a routine that waits while two callbacks do the real work.
 * CoMakePurchase shows a spinner, takes a lock on the login system's checks and calls the store;
 * OnSuccess or OnError then releases the lock, ends the wait and closes the popups. All of them
 * share one RunningPurchase, held by the callbacks too, so an answer can be handled after the
 * routine has ended. A success goes on to InventorySystem, which has the server grant the product.
 */
#include "game/shop/hard_iap_utils.h"

#include "framework/runtime/korvel_events.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/login/vantor_login_system.h"
#include "game/backend/player.h"
#include "game/backend/prompts.h"
#include "game/backend/sdk/session_manager.h"
#include "game/backend/server/game_server_request_policy.h"
#include "game/content/game_data.h"
#include "game/services/analytics/analytics.h"
#include "game/services/running_level.h"
#include "game/shop/inventory_system.h"
#include "game/widgets/message_popup.h"
#include "game/widgets/spinner_popup.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/meta_game_cheats.h"

namespace quillby::game {
namespace {

using Vantor::Billing::ErrorCode;
using Vantor::Billing::PurchaseInfo;
using PurchaseStatus = PurchaseInfo::PurchaseStatus;
using DeviceTimeError = KorvelEvents::ServerCallDeviceTimeError;

constexpr std::string_view SPINNER_TEXT = "Updating inventory...";

// Either popup may be null here: the timeout popup, for one, exists only once a wait has run out.
void CloseIfOpen(const Ref<Popup>& popup) {
    if (popup) popup->Close();
}

// The running level gets the product's moves at once.
void TellLevel(const std::string& id) {
    RunningLevel::HardIAPPurchased(id);
}

}  // namespace

// The listener is registered by CoMakePurchase and removed by the store's answer. A view destroyed
// before that answer must remove it here, or the event would still be addressed to a destroyed
// object.
void HardIAPUtils::OnDestroyed() {
    EventManager::Unregister<DeviceTimeError>(this);
    Behaviour::OnDestroyed();
}

Steps HardIAPUtils::CoMakePurchase(Vantor::Billing::Product product, HardIAP iap, ShopOpenSource source,
                                   PurchasedDelegate onPurchased) {
    auto running = std::make_shared<RunningPurchase>();
    running->spinner = PopupHost::Show<SpinnerPopup>(std::string(SPINNER_TEXT));
    Player::Instance()->SavePurchaseShopSource(product, source);
    // Cleared before the store is called: a flag left from an earlier purchase would make isOver
    // true at once, and the wait below would be skipped.
    m_receivedDeviceTimeError = false;
    EventManager::Register<DeviceTimeError>(this, &HardIAPUtils::DeviceTimeErrorReceived);
    Log::Info("Starting purchase of {}, product: {}", iap.id, product.VirtualProductName);

    // The key is kept with the purchase because the lock may have to be released when this
    // component, and its name, are gone.
    running->lockKey = Name();
    VantorLoginSystem::Instance()->SetSkipTermsAndErasureResumeChecks(true, running->lockKey);
    running->iap = iap;
    running->onPurchased = std::move(onPurchased);
    const Ref<HardIAPUtils> self = this;
    SessionManager::Instance()->Billing().Purchase(
        product, [self, running](const PurchaseInfo& info) { OnSuccess(self, running, info); },
        [self, running](ErrorCode code, const PurchaseInfo& info) { OnError(self, running, code, info); });

    const auto timeout = static_cast<float>(GameData::Get()->GetClientConfiguration()->vantorPurchaseTimeout);
    // The routine may run on the caller's object and outlive this view: the callbacks then finish the purchase.
    const auto isOver = [self, running] { return !self || !running->isWaiting || self->m_receivedDeviceTimeError; };
    // Each round waits for an answer or the timeout. After a timeout the player sees a popup, and
    // once it is closed the wait starts again with the full timeout, so a slow store is never
    // given up on here.
    while (!isOver()) {
        co_yield Co::WaitUntil(isOver, timeout);
        // This has to come before any member is read, since the routine can resume after the
        // component has been destroyed.
        if (!self) co_return;
        // Ends only the waiting. The store's callbacks stay in place, so an answer that comes
        // later is still handled.
        if (m_receivedDeviceTimeError) {
            CloseIfOpen(running->spinner);
            GameServerRequestPolicy::ShowDeviceTimeErrorPopup();
            co_return;
        }
        if (!running->isWaiting) break;
        // Kept in the shared state so that the store's answer can close the popup while it is
        // showing.
        running->timeoutPopup =
            GameServerRequestPolicy::ShowNetworkErrorPopup(Prompts::NetworkMessage::VantorPurchaseTimeout, false);
        co_yield GameServerRequestPolicy::CoWaitPopup(running->timeoutPopup);
    }
}

void HardIAPUtils::OnSuccess(Ref<HardIAPUtils> self, const std::shared_ptr<RunningPurchase>& running,
                             const PurchaseInfo& info) {
    Log::Info("Purchase success for {}, purchase: {}, transaction: {}", info.Product.VirtualProductName,
              info.PurchaseId, info.StorePurchaseId);
    SessionManager::Instance()->SetPurchaseStatus(info.Status);
    const Ref<VantorLoginSystem> login = VantorLoginSystem::Instance();
    // The lambda holds its own copy of the key and a reference to the login system, so it needs
    // neither this component nor the running purchase.
    Invoke(login, [login, key = running->lockKey] { login->SetSkipTermsAndErasureResumeChecks(false, key); }, 0);
    running->isWaiting = false;
    if (self) EventManager::Unregister<DeviceTimeError>(self.Get());
    CloseIfOpen(running->timeoutPopup);

    // With the view gone, the purchase is queued for InventorySystem::CompletePendingPurchases,
    // and onPurchased is not called.
    if (!self) {
        CloseIfOpen(running->spinner);
        InventorySystem::Instance()->AddPendingPurchase(info);
        return;
    }
    // Runs after the bundle has been claimed, so the level and the caller hear of the product when
    // the balance already includes it.
    const auto purchased = [running] {
        CloseIfOpen(running->spinner);
        TellLevel(running->iap.id);
        if (running->onPurchased) running->onPurchased(running->iap);
    };
    // A failure here closes the spinner and no more; the inventory has by then asked for a later
    // wallet request.
    InventorySystem::Instance()->CompletePurchase(running->iap.id, info.Product, info.PurchaseId, purchased,
                                                  [running](bool) { CloseIfOpen(running->spinner); });
}

void HardIAPUtils::OnError(Ref<HardIAPUtils> self, const std::shared_ptr<RunningPurchase>& running, ErrorCode code,
                           const PurchaseInfo& info) {
    running->isWaiting = false;
    if (self) EventManager::Unregister<DeviceTimeError>(self.Get());
    Log::Warning("Billing error: {}, status: {}", code, info.Status);
    SessionManager::Instance()->SetPurchaseStatus(info.Status);
    VantorLoginSystem::Instance()->SetSkipTermsAndErasureResumeChecks(false, running->lockKey);
    CloseIfOpen(running->timeoutPopup);
    CloseIfOpen(running->spinner);
    // The shared state and the lock are settled by now. What follows is messages and reporting,
    // which are left out when the view has closed.
    if (!self) return;

    const bool isCanceled = code == ErrorCode::ErrorOperationCanceled;
    if (info.Status == PurchaseStatus::Pending) {
        MessagePopup::Show(MessagePopup::Message::PurchasePending);
        // A cancelled purchase returns before the error log and the analytics, so it is not
        // counted as a failure, whatever its status.
        if (isCanceled) {
            MessagePopup::Show(MessagePopup::Message::PurchaseCancel);
            return;
        }
    } else if (isCanceled) {
        MessagePopup::Show(MessagePopup::Message::PurchaseCancel);
        return;
    } else {
        MessagePopup::Show(MessagePopup::Message::PurchaseError);
    }
    Log::Error("Purchase failed with error: {}, status: {}", code, info.Status);
    Analytics::Instance()->IAPPurchaseFailed(info, std::string(NameOf(code)));
}

// Nothing here waits; the closing co_return is what makes the function a coroutine. The grant
// comes first, so both callbacks see the new balance.
Steps HardIAPUtils::CoCheatAddItems(Callback<> callback, HardIAP iap, PurchasedDelegate onPurchased) {
    Player::Instance()->MetaGame()->Cheats().PurchaseHardIAP(iap.id);
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_purchase");
    TellLevel(iap.id);
    if (callback) callback();
    if (onPurchased) onPurchased(iap);
    co_return;
}

COMPONENT(HardIAPUtils);

}  // namespace quillby::game
