#pragma once

#include "game/backend/sdk/vantor/billing.h"
#include "game/prelude.h"
#include "game/services/offers.h"
#include "game/shop/hard_iap_utils.h"

namespace quillby::game {

// The offer inside the out-of-moves popup: a pack of moves and boosters for real money, for as long as the offer of
// that placement runs. Its content is the offer system's, with "shopOpenSource".
class OutOfMovesOffer : public UIView, public IOutOfMovesOfferCard {
public:
    static void Describe(Fields<OutOfMovesOffer>& fields);

    void SetShown(bool shown) override { SetActive(shown); }
    void SetContent(ContentTable content) override;
    Signal<const HardIAP&>& OnPurchased() override { return m_onPurchased; }
    void ConfirmClicked();
    void CheatClicked();

protected:
    void OnAwake() override;
    void OnUpdate() override;

private:
    void Purchased(const HardIAP& iap) { m_onPurchased(iap); }

    Ref<Text> m_timerText;
    Ref<HardIAPUtils> m_hardIAPUtils;
    Vantor::Billing::Product m_product;
    HardIAP m_iap;
    Signal<const HardIAP&> m_onPurchased;
};

}  // namespace quillby::game
