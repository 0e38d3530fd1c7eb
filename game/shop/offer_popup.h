#pragma once

#include "game/backend/sdk/vantor/billing.h"
#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "game/shop/hard_iap_utils.h"

namespace quillby::game {

class OfferImages;

// A live offer of the map: its picture, what the product brings, its price beside the price it is compared with, the
// discount and the time left. It buys through the store; the offer system closes it once the product is bought.
//
// Content: what `OfferSystem::GetTriggeredOfferContent` makes, and "shopOpenSource".
class OfferPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<OfferPopup>& fields);

    void SetContent(ContentTable content) override;
    void ConfirmClicked();
    void CheatClicked();

    Signal<const HardIAP&> OnPurchased;

    ContentTable DefaultLocalizationScreenshotContent() const override { return {}; }
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnAwake() override;
    void OnUpdate() override;

private:
    void Purchased(const HardIAP& iap) { OnPurchased(iap); }

    Ref<OfferImages> m_offerImages;
    Ref<Text> m_timerText;
    Ref<HardIAPUtils> m_hardIAPUtils;
    Vantor::Billing::Product m_product;
    HardIAP m_iap;
};

}  // namespace quillby::game
