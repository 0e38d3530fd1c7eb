#pragma once

#include "game/backend/sdk/vantor/billing.h"
#include "game/prelude.h"
#include "game/shop/hard_iap_utils.h"

namespace quillby::game {

// The offer inside the out-of-moves popup: a pack of moves and boosters for real money, for as long as the offer of
// that placement runs. Its content is the offer system's, with "shopOpenSource".
class OutOfMovesOffer : public UIView {
public:
    static void Describe(Fields<OutOfMovesOffer>& fields);

    void SetContent(ContentTable content) override;
    void ConfirmClicked();
    void CheatClicked();

    Signal<const HardIAP&> OnPurchased;

protected:
    void OnAwake() override;
    void OnUpdate() override;

private:
    void Purchased(const HardIAP& iap) { OnPurchased(iap); }

    Ref<Text> m_timerText;
    Ref<HardIAPUtils> m_hardIAPUtils;
    Vantor::Billing::Product m_product;
    HardIAP m_iap;
};

}  // namespace quillby::game
