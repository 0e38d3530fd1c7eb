/*
 * Shows a real-money pack with its countdown and starts its purchase. SetContent turns the store
 * product into a HardIAP and keeps both for the buttons. ConfirmClicked and the cheat button each
 * end in Purchased, which passes the pack on through the OnPurchased signal. What follows a
 * purchase is left to whoever listens there.
 */
#include "game/shop/out_of_moves_offer.h"

#include "engine/ui/text.h"
#include "framework/data/build_info.h"
#include "framework/util/formatting.h"
#include "game/backend/sdk/session_manager.h"
#include "game/shop/offer_system.h"
#include "game/shop/shop_popup.h"
#include "game/widgets/message_popup.h"
#include "game/widgets/spinner_popup.h"

namespace quillby::game {

COMPONENT(OutOfMovesOffer);

void OutOfMovesOffer::Describe(Fields<OutOfMovesOffer>& fields) {
    fields.Base<UIView>();
    FIELD(m_timerText);
    METHOD(ConfirmClicked);
    METHOD(CheatClicked);
}

void OutOfMovesOffer::OnAwake() {
    UIView::OnAwake();
    m_hardIAPUtils = GetComponent<HardIAPUtils>();
    // The click handlers use the component without a null test, so one is added where the template
    // has none.
    if (!m_hardIAPUtils) m_hardIAPUtils = AddComponent<HardIAPUtils>();
    RegisterUpdate();
}

void OutOfMovesOffer::OnUpdate() {
    const Ref<OfferSystem> offers = OfferSystem::ExistingInstance();
    const double lifetime = offers ? offers->GetTriggeredOfferLifetime(Offer::Placement::OutOfMoves) : 0;
    if (m_timerText) {
        // The lifetime turns negative once the offer has run out, so -3 seconds is shown as zero.
        // This only updates the text; the card does not hide itself.
        m_timerText->SetText(
            Formatting::FormatCountdownHMSMedium(TimeSpan::FromSeconds(std::max(0.0, lifetime)), true));
    }
}

void OutOfMovesOffer::SetContent(ContentTable content) {
    UIView::SetContent(content);
    // Emptied first, so that content without a product doesn't go on showing the items of an
    // earlier one.
    HardIAPShopItem::SetItemTags(*this, {});
    const ContentValue* product = Content().Find("product");
    int64_t moves = 0;
    if (product && !product->IsNone()) {
        m_product = product->As<Vantor::Billing::Product>();
        m_iap = VantorExtensions::ToHardIAP(m_product);
        HardIAPShopItem::SetItemTags(*this, m_iap.items);
        moves = MovesIn(m_iap.items);
    }
    // A pack may hold boosters alone, and then the move count is hidden.
    SetTagContent("offerMovesVisible", moves > 0);
    SetTagContent("offerMoveCount", moves);
}

void OutOfMovesOffer::ConfirmClicked() {
    // Checked before the purchase routine starts, so an offline player gets a message at once.
    if (SessionManager::Instance()->InternetReachability() == NetworkReachability::NotReachable) {
        MessagePopup::Show(MessagePopup::Message::PurchaseError);
        return;
    }
    const auto source = GetContentValue<ShopOpenSource>("shopOpenSource", ShopOpenSource::ShopButton);
    RunRoutine(this, m_hardIAPUtils->CoMakePurchase(m_product, m_iap, source, {this, &OutOfMovesOffer::Purchased}));
}

void OutOfMovesOffer::CheatClicked() {
    if (!BuildInfo::Get()->cheats) return;
    const Ref<Popup> spinner = PopupHost::Show<SpinnerPopup>("Updating inventory...");
    // Ends in the same Purchased as a real purchase, so listeners react alike. The spinner is
    // closed by its own callback.
    RunRoutine(this, m_hardIAPUtils->CoCheatAddItems({this,
                                                      [spinner] {
                                                          if (spinner) spinner->Close();
                                                      }},
                                                     m_iap, {this, &OutOfMovesOffer::Purchased}));
}

}  // namespace quillby::game
