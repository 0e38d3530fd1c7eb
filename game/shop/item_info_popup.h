#pragma once

#include <optional>
#include <string>

#include "engine/render/material.h"
#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "shared/config/economy/consumable.h"
#include "shared/config/economy/products.h"

namespace quillby::game {

class CollectionItemData;
class ConsumableData;
class ConsumableItemView;
class PopupDimming;

// Explains one thing the player can hold: a consumable, a coin-priced pack of one, or a piece of evidence. For a
// consumable that is a price it sells the smallest pack that covers what the player lacks. Shown empty and filled at
// once:
//
//     PopupHost::Show<ItemInfoPopup>()->SetConsumable(booster.price.type, true, std::nullopt);
class ItemInfoPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<ItemInfoPopup>& fields);

    // For a player who cannot pay that price.
    static Ref<ItemInfoPopup> ShowPrice(const ConsumableBalance& price);

    // With a required balance the popup shows what is held over what is needed; as a price it offers a pack.
    void SetConsumable(const std::string& type, bool isPrice, const std::optional<ConsumableBalance>& requiredBalance);
    void SetConsumable(const ConsumableConfig& config, Ref<ConsumableData> data, const ConsumableBalance& balance,
                       bool isPrice, const std::optional<ConsumableBalance>& requiredBalance);
    void SetIAP(const SoftIAP& iap, const ConsumableConfig& config, Ref<ConsumableData> data,
                const ConsumableBalance& balance);
    void SetCollectionItem(Ref<CollectionItemData> item);

    // "description", and with an effect its "descriptionAmount", "descriptionMultiplier" and "descriptionDuration".
    static void SetConsumableDescription(UIView& view, const ConsumableConfig& config);
    // A temporary effect's percent as the factor it gives, to one decimal with halves to even: 25 gives 1.2.
    static float MultiplierOf(int percent);

    void UseClicked();
    void PurchaseClicked() { Purchase(false); }
    // With `skipCheck`, a player short of the price is not sent to the coin shop first.
    void Purchase(bool skipCheck);

    const std::optional<SoftIAP>& OfferedPack() const { return m_iap; }
    Ref<ConsumableItemView> ItemView() const { return m_itemView; }

    Signal<const SoftIAP&> OnPurchased;

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

private:
    void Buy(Callback<> log);
    // The coins leave their counter, where the player sees the new balance, before the popup goes.
    Steps CoShowCoinsSpent();
    void ShowCurrencyFor(const SoftIAP& iap);
    Steps CoBuyAfterCoinShop(Ref<Popup> shop);

    Ref<ConsumableItemView> m_itemView;
    Ref<Material> m_affordableMaterial;
    Ref<Material> m_unaffordableMaterial;
    Ref<PopupDimming> m_dimming;
    ConsumableConfig m_consumableConfig;
    ConsumableBalance m_consumableBalance;
    Ref<CollectionItemData> m_collectionItem;
    bool m_isFound = false;
    std::optional<SoftIAP> m_iap;
    bool m_isBought = false;
};

}  // namespace quillby::game
