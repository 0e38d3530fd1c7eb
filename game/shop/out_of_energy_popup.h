#pragma once

#include <cstdint>

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "shared/config/economy/products.h"

namespace quillby::game {

// Stops a player whose energy has run out: the energy they have, the time to the next point, and a refill to the
// full amount for coins. It closes by itself once there is energy, unless asked to stay.
//
// Content: "keepOpen", and the callbacks "OnPurchase" (after a refill) and "OnCancel" (false, on any other close).
class OutOfEnergyPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<OutOfEnergyPopup>& fields);

    void SetContent(ContentTable content) override;
    void Close() override;
    void PurchaseClicked();

    ContentTable DefaultLocalizationScreenshotContent() const override { return {{"keepOpen", true}}; }
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnStart() override;
    void OnEnabled() override;

private:
    Steps CoAnimateHeart();
    void UpdateAmount();
    void Buy(Callback<> log);
    void ShowRefill(int64_t energy, Vec3 from);

    Ref<Animation> m_animation;
    int64_t m_currentEnergy = 0;
    int64_t m_requiredEnergy = 0;  // Set by the template, if at all.
    SoftIAP m_iap;
    bool m_keepOpen = false;
};

}  // namespace quillby::game
