// The map's button of a live offer, which shows its time left and opens its popup.

#include "game/shop/shop_popup.h"

#include "engine/ui/text.h"
#include "framework/util/formatting.h"
#include "game/shop/offer_system.h"

namespace quillby::game {

COMPONENT(OfferButton);

void OfferButton::Describe(Fields<OfferButton>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_visualization);
    FIELD(m_text);
    METHOD(OnOfferClicked);
}

void OfferButton::OnAwake() {
    Behaviour::OnAwake();
    RegisterUpdate();
    // Sets the visibility at once, so the button does not wait for the first update.
    Refresh();
}

void OfferButton::OnUpdate() {
    Refresh();
}

void OfferButton::Refresh() {
    const Ref<OfferSystem> offers = OfferSystem::ExistingInstance();
    // The button stays hidden until the offer's popup has been shown, and hides again when the
    // offer expires, is sold or has lost a product from the catalogue.
    const bool visible =
        offers && offers->IsTriggeredOfferVisible(Offer::Placement::Meta) && offers->HasShownOfferPopup();
    if (m_visualization) m_visualization->SetActive(visible);
    const double lifetime = offers ? offers->GetTriggeredOfferLifetime(Offer::Placement::Meta) : 0;
    // At 0 or below the text keeps its last value; by then the button is hidden.
    if (lifetime > 0 && m_text) m_text->SetText(Formatting::FormatCountdownHMSMedium(TimeSpan::FromSeconds(lifetime)));
}

void OfferButton::OnOfferClicked() {
    OfferSystem::Instance()->ShowOfferPopup(Analytics::OfferEntryPoint::OfferButton, Offer::Placement::Meta);
}

}  // namespace quillby::game
