/*
 * Confirms a purchase and flies the bought items into the counters. SetContent chooses the icon
 * and locks the counters on their old values, ConfirmClicked starts the flight, and RewardsGiven
 * unlocks them, settles the shop and closes. A close before confirming is turned into a confirm,
 * and while the flight runs both are ignored. During a level in the streamlined shop flow there is
 * no flight, and the popup simply closes.
 */
#include "game/shop/product_purchase_popup.h"

#include "game/content/data/catalogs.h"
#include "game/content/game_data.h"
#include "game/scene_manager/scene_manager.h"
#include "game/services/running_level.h"
#include "game/shop/shop_popup.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/config/lookup.h"

namespace quillby::game {

COMPONENT(ProductPurchasePopup);

void ProductPurchasePopup::Describe(Fields<ProductPurchasePopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_hardIapIcons);
    FIELD(m_softIapIcons);
    FIELD(m_offerImages);
    FIELD(m_root);
    METHOD(ConfirmClicked);
}

// Only the BaseIAP part of the product is stored, because SetContent reads "baseIAP" as that type
// for both kinds of purchase.
ContentTable ProductPurchasePopup::GetProductPurchasedContent(const HardIAP& hardIap, bool autoCloseShop) {
    return {{"isHardIap", true},
            {"isSoftIap", false},
            {"hardIapId", hardIap.id},
            {"name", HardIAPShopItem::GetLocalizationName(hardIap.id)},
            {"baseIAP", static_cast<const BaseIAP&>(hardIap)},
            {"isPurchased", true},
            {"autoCloseShop", autoCloseShop}};
}

// Carries no "hardIapId": SetContent tells the two kinds apart by that id being empty, not by the
// two flags.
ContentTable ProductPurchasePopup::GetProductPurchasedContent(const SoftIAP& softIap) {
    return {{"isHardIap", false},
            {"isSoftIap", true},
            {"softIapId", softIap.id},
            {"name", SoftIAPShopItem::GetLocalizationName(softIap.id)},
            {"baseIAP", static_cast<const BaseIAP&>(softIap)},
            {"isPurchased", true}};
}

Ref<ProductPurchasePopup> ProductPurchasePopup::ShowProductPurchased(const HardIAP& hardIap, bool autoCloseShop) {
    return PopupHost::Show<ProductPurchasePopup>(GetProductPurchasedContent(hardIap, autoCloseShop));
}

Ref<ProductPurchasePopup> ProductPurchasePopup::ShowProductPurchased(const SoftIAP& softIap) {
    return PopupHost::Show<ProductPurchasePopup>(GetProductPurchasedContent(softIap));
}

// A missing client configuration or oomV2 section counts as the flow being off.
bool ProductPurchasePopup::IsStreamlinedShopFlow() {
    const auto client = GameData::Get()->GetClientConfiguration();
    return client && client->oomV2 && client->oomV2->useStreamlinedShopFlow;
}

bool ProductPurchasePopup::SkipRewardAnimation() {
    return IsStreamlinedShopFlow() && RunningLevel::IsShowing();
}

void ProductPurchasePopup::SetContent(ContentTable content) {
    Popup::SetContent(content);
    const bool legacy = GameData::Get()->GetClientConfiguration()->legacyGameplay;
    const std::string hardIapId = GetContentValue<std::string>("hardIapId");
    Ref<Sprite> icon;
    if (!hardIapId.empty()) {
        // The product's own icon comes first, then the image of a shop offer that sells it, then
        // "Fallback". Without m_offerImages, a product with no icon of its own shows none.
        if (m_hardIapIcons && m_hardIapIcons->HasIcon(hardIapId)) {
            icon = m_hardIapIcons->GetIcon(hardIapId);
        } else if (m_offerImages) {
            const auto& shop = GameData::Get()->GetClientConfiguration()->shop;
            const Offer* offer = shop && shop->offers ? FindBy(*shop->offers, &Offer::IapID, hardIapId) : nullptr;
            icon = offer ? m_offerImages->GetIAPIcon(offer->OfferImage, legacy) : nullptr;
            if (!icon) icon = m_offerImages->GetIAPIcon("Fallback", true);
        }
    } else if (m_softIapIcons) {
        icon = m_softIapIcons->GetIcon(GetContentValue<std::string>("softIapId"));
    }
    SetTagContent("icon", icon);
    m_isPurchased = true;

    const BaseIAP product = GetContentValue<BaseIAP>("baseIAP");
    HardIAPShopItem::SetItemTags(*this, product.items);
    // Content that doesn't say, such as that of a soft purchase, keeps the current value.
    m_autoCloseShop = GetContentValue<bool>("autoCloseShop", m_autoCloseShop);
    // Leaves before anything is locked, since no flight would come to unlock it.
    if (SkipRewardAnimation()) return;

    const ItemBundle bundle{.consumables = product.items};
    m_hudRewards = RewardFlight::CombineRewards(std::span(&bundle, 1));
    // The shared flight is preferred, and one among the popup's children stands in. With neither,
    // ConfirmClicked closes without a flight.
    m_rewardFlight = RewardFlight::Instance() ? RewardFlight::Instance() : GetComponentInChildren<RewardFlight>();
    if (m_rewardFlight) {
        m_rewardFlight->LockValues(m_hudRewards);
        m_valuesLocked = true;
    }
}

void ProductPurchasePopup::UnlockValues() {
    // The flag makes repeated calls harmless: RewardsGiven unlocks, and OnDestroyed then finds
    // nothing left to do.
    if (m_rewardFlight && m_valuesLocked) m_rewardFlight->UnlockValues();
    m_valuesLocked = false;
}

void ProductPurchasePopup::OnDestroyed() {
    // Swept away unclosed, as every popup is at a week's end, it must not leave the counters on the old balance.
    UnlockValues();
    Popup::OnDestroyed();
}

void ProductPurchasePopup::ConfirmClicked() {
    if (m_isGivingRewards) return;
    // Must be set before any call to Close, which sends an unconfirmed popup back here.
    m_hasClickedConfirm = true;
    // Asked anew, as a level may have appeared since SetContent locked the counters; hence the
    // unlock before closing.
    if (SkipRewardAnimation() || !m_rewardFlight) {
        m_isGivingRewards = false;
        UnlockValues();
        return Close();
    }
    if (const Ref<ShopPopup> shop = PopupHost::Get<ShopPopup>()) {
        // Kept because the shop is only hidden for the flight, and RewardsGiven needs it to close
        // it or bring it back.
        m_hiddenShop = shop;
        shop->SetActive(false);
    }
    // Only the root is hidden. The popup itself has to live on to receive RewardsGiven.
    if (m_root) m_root->SetActive(false);
    m_isGivingRewards = true;
    m_rewardFlight->GiveRewards(m_hudRewards, GetTransform()->Position(), SortingLayerId::PopupFx, 0,
                                {this, &ProductPurchasePopup::RewardsGiven}, false, std::nullopt);
}

void ProductPurchasePopup::RewardsGiven() {
    UnlockValues();
    if (m_hiddenShop) {
        if (m_autoCloseShop && IsStreamlinedShopFlow()) {
            m_hiddenShop->Close();
        } else {
            m_hiddenShop->SetActive(true);
        }
    }
    // Cleared before Close, which would otherwise return at once and leave the popup hidden but
    // open.
    m_isGivingRewards = false;
    Close();
}

void ProductPurchasePopup::Close() {
    if (m_isGivingRewards) return;
    // However it is closed, the items fly in.
    if (!m_hasClickedConfirm) return ConfirmClicked();
    // Needed when no flight ran: RewardsGiven was never called, and the shop is still open.
    if (m_autoCloseShop && IsStreamlinedShopFlow()) {
        if (const Ref<ShopPopup> shop = PopupHost::Get<ShopPopup>()) shop->Close();
    }
    Popup::Close();
}

ContentTable ProductPurchasePopup::DefaultLocalizationScreenshotContent() const {
    const auto& products = GameData::Get()->GetEconomyConfiguration()->iapItemConfig.iapsForBillingValidation;
    // Without products there is nothing to picture, so the content is empty.
    return products.empty() ? ContentTable() : GetProductPurchasedContent(products.front(), false);
}

Steps ProductPurchasePopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    const auto economy = GameData::Get()->GetEconomyConfiguration();
    for (const HardIAP& product : economy->iapItemConfig.iapsForBillingValidation) {
        // One popup is refilled for each product in turn, and the product's id names its
        // screenshot.
        SetContent(GetProductPurchasedContent(product, false));
        co_yield TakeScreenshotOf(this, screenshots, "UI/ProductPurchasePopup/" + product.id);
    }
}

}  // namespace quillby::game
