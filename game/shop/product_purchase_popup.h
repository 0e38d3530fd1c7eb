#pragma once

#include <variant>

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "game/widgets/reward_flight.h"
#include "shared/config/economy/products.h"

namespace quillby::game {

class HardIAPIcons;
class OfferImages;
class SoftIAPIcons;

// Shows what a purchase has brought, and on confirmation flies it into the counters of the top bar, which until then
// show the balance from before. Closing it any other way flies the items in all the same.
//
//     co_yield Co::Wait(ProductPurchasePopup::ShowProductPurchased(iap, false));
class ProductPurchasePopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<ProductPurchasePopup>& fields);

    // `autoCloseShop`: the shop behind it closes with it, in the streamlined shop flow.
    static Ref<ProductPurchasePopup> ShowProductPurchased(const HardIAP& hardIap, bool autoCloseShop);
    static Ref<ProductPurchasePopup> ShowProductPurchased(const SoftIAP& softIap);
    static ContentTable GetProductPurchasedContent(const HardIAP& hardIap, bool autoCloseShop);
    static ContentTable GetProductPurchasedContent(const SoftIAP& softIap);

    void SetContent(ContentTable content) override;
    void Close() override;
    void ConfirmClicked();

    // A tap on a counter behind it only closes it.
    bool BlocksShopOpenClick() const { return SkipRewardAnimation(); }

    // The client configuration's choice to have a player short of coins buy on from the coin shop at once.
    static bool IsStreamlinedShopFlow();

    ContentTable DefaultLocalizationScreenshotContent() const override;
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnDestroyed() override;

private:
    // In a level with the streamlined shop flow there are no counters to fly to.
    static bool SkipRewardAnimation();
    void RewardsGiven();
    void UnlockValues();

    Ref<HardIAPIcons> m_hardIapIcons;
    Ref<SoftIAPIcons> m_softIapIcons;
    Ref<OfferImages> m_offerImages;
    Ref<SceneObject> m_root;

    bool m_isPurchased = false;
    Ref<RewardFlight> m_rewardFlight;
    // The counters show the balance from before until the items have landed, or the popup is gone.
    bool m_valuesLocked = false;
    RewardFlight::Rewards m_hudRewards;
    bool m_isGivingRewards = false;
    bool m_hasClickedConfirm = false;
    bool m_autoCloseShop = false;
    Ref<Popup> m_hiddenShop;
};

}  // namespace quillby::game
