#pragma once

#include <memory>

#include "game/backend/sdk/vantor/billing.h"
#include "game/prelude.h"
#include "game/services/shop_open_source.h"
#include "shared/config/economy/products.h"

namespace quillby::game {

// Buys one real-money product from the tap to the grant: the store charges, the game server credits the product as a
// bundle, and the inventory claims it. It sits on every view that sells one. The view may close while the store is up:
// the purchase is then completed later, and no caller hears of it.
//
//     RunRoutine(this, m_iapUtils->CoMakePurchase(product, iap, ShopOpenSource::ShopButton, {this, &Tile::Bought}));
class HardIAPUtils : public Behaviour {
public:
    using PurchasedDelegate = Callback<const HardIAP&>;

    Steps CoMakePurchase(Vantor::Billing::Product product, HardIAP iap, ShopOpenSource source,
                         PurchasedDelegate onPurchased);
    // The developer's grant, without the store.
    Steps CoCheatAddItems(Callback<> callback, HardIAP iap, PurchasedDelegate onPurchased);

    void DeviceTimeErrorReceived() { m_receivedDeviceTimeError = true; }

protected:
    void OnDestroyed() override;

private:
    // What the store's answer needs, which may come after this component and its routine are gone.
    struct RunningPurchase {
        Ref<Popup> spinner;
        Ref<Popup> timeoutPopup;
        bool isWaiting = true;
        HardIAP iap;
        PurchasedDelegate onPurchased;
        std::string lockKey;
    };

    // Null `self` once the view has closed.
    static void OnSuccess(Ref<HardIAPUtils> self, const std::shared_ptr<RunningPurchase>& running,
                          const Vantor::Billing::PurchaseInfo& info);
    static void OnError(Ref<HardIAPUtils> self, const std::shared_ptr<RunningPurchase>& running,
                        Vantor::Billing::ErrorCode code, const Vantor::Billing::PurchaseInfo& info);

    bool m_receivedDeviceTimeError = false;
};

}  // namespace quillby::game
