/*
 * Shows an offer from a content table and buys its product through HardIAPUtils. SetContent must
 * bring the product before a confirm, because it fills the m_product and m_iap that the purchase
 * uses. The purchase and the cheat both report through Purchased, which passes the pack on to
 * OnPurchased. The countdown is read from the offer system on each update, not from the content.
 */
#include "game/shop/offer_popup.h"

#include "engine/ui/text.h"
#include "framework/data/build_info.h"
#include "framework/util/formatting.h"
#include "game/backend/sdk/session_manager.h"
#include "game/content/data/catalogs.h"
#include "game/content/game_data.h"
#include "game/shop/offer_system.h"
#include "game/shop/shop_popup.h"
#include "game/widgets/message_popup.h"
#include "game/widgets/spinner_popup.h"
#include "shared/config/client/client_configuration.h"

namespace quillby::game {

COMPONENT(OfferPopup);

void OfferPopup::Describe(Fields<OfferPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_offerImages);
    FIELD(m_timerText);
    METHOD(ConfirmClicked);
    METHOD(CheatClicked);
}

void OfferPopup::OnAwake() {
    Popup::OnAwake();
    m_hardIAPUtils = GetComponent<HardIAPUtils>();
    // The purchase and cheat routines use this without a check, so one is added when the object
    // carries none.
    if (!m_hardIAPUtils) m_hardIAPUtils = AddComponent<HardIAPUtils>();
    RegisterUpdate();
}

void OfferPopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    const std::string imageId = GetContentValue<std::string>("offerImageId");
    if (!imageId.empty() && m_offerImages) {
        const bool legacy = GameData::Get()->GetClientConfiguration()->legacyGameplay;
        const Ref<Sprite> icon = m_offerImages->GetIcon(imageId, legacy);
        // An image id without a picture of its own falls back to the one named Fallback, asked for
        // as legacy whatever the configuration says.
        SetTagContent("icon", icon ? icon : m_offerImages->GetIcon("Fallback", true));
    }
    const ContentValue* product = Content().Find("product");
    // Content without a product still sets the tags and picture above, but brings nothing to buy.
    if (!product || product->IsNone()) return;
    m_product = product->As<Vantor::Billing::Product>();
    m_iap = VantorExtensions::ToHardIAP(m_product);
    HardIAPShopItem::SetItemTags(*this, m_iap.items);
}

void OfferPopup::OnUpdate() {
    const Ref<OfferSystem> offers = OfferSystem::ExistingInstance();
    const double lifetime = offers ? offers->GetTriggeredOfferLifetime(Offer::Placement::Meta) : 0;
    if (m_timerText) {
        // The lifetime runs below zero once the offer has expired, so -3 seconds is shown as 0.
        m_timerText->SetText(Formatting::FormatCountdownHMSMedium(TimeSpan::FromSeconds(std::max(0.0, lifetime))));
    }
}

void OfferPopup::ConfirmClicked() {
    // Offline, the store is not asked and the player only sees the error.
    if (SessionManager::Instance()->InternetReachability() == NetworkReachability::NotReachable) {
        MessagePopup::Show(MessagePopup::Message::PurchaseError);
        return;
    }
    const auto source = GetContentValue<ShopOpenSource>("shopOpenSource", ShopOpenSource::ShopButton);
    RunRoutine(this, m_hardIAPUtils->CoMakePurchase(m_product, m_iap, source, {this, &OfferPopup::Purchased}));
}

void OfferPopup::CheatClicked() {
    if (!BuildInfo::Get()->cheats) return;
    const Ref<Popup> spinner = PopupHost::Show<SpinnerPopup>("Updating inventory...");
    RunRoutine(this, m_hardIAPUtils->CoCheatAddItems({this,
                                                      [spinner] {
                                                          // The spinner may already be gone when the callback
                                                          // runs.
                                                          if (spinner) spinner->Close();
                                                      }},
                                                     m_iap, {this, &OfferPopup::Purchased}));
}

Steps OfferPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    const auto& shop = GameData::Get()->GetClientConfiguration()->shop;
    if (!shop || !shop->offers) co_return;
    const auto& catalogue = SessionManager::Instance()->Billing().GetProducts();
    const auto find = [&](const std::string& name) {
        const auto product = std::ranges::find(catalogue, name, &Vantor::Billing::Product::VirtualProductName);
        return product == catalogue.end() ? std::optional<Vantor::Billing::Product>() : std::optional(*product);
    };
    for (const Offer& offer : *shop->offers) {
        const auto product = find(offer.IapID);
        const auto reference = find(offer.ReferenceIapID);
        // Unlike OfferSystem::OfferContent this needs neither product: a missing one leaves its
        // price empty, so the offer still gets a picture.
        ContentTable content{{"offerImageId", offer.OfferImage},
                             {"name", HardIAPShopItem::GetLocalizationName(offer.IapID)},
                             {"hardIapPrice", product ? product->Price.LocalizedPrice : std::string()},
                             {"referenceIapPrice", reference ? reference->Price.LocalizedPrice : std::string()}};
        if (product) content["product"] = *product;
        if (product && reference) {
            // At 2,000,000 micros against 5,000,000 the discount is 60, written as -60%.
            content["discount"] = std::to_string(-OfferSystem::CalculateDiscount(*product, *reference)) + "%";
        }
        SetContent(content);
        co_yield TakeScreenshotOf(this, screenshots, "UI/OfferPopup/" + offer.OfferID);
    }
}

}  // namespace quillby::game
