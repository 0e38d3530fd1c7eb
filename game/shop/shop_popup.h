#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/backend/sdk/vantor/billing.h"
#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "game/services/shop_open_source.h"
#include "shared/config/client/shop_config.h"
#include "shared/config/economy/products.h"

namespace quillby::game {

class HardIAPIcons;
class HardIAPUtils;
class SoftIAPIcons;

// Tiles fly in one after the other when the shop opens or grows, and out together when it closes.
class DynamicShopItemsVisualsController : public Behaviour {
public:
    static void Describe(Fields<DynamicShopItemsVisualsController>& fields);

    void CollectItemsData(bool minimize = false);
    void Show();
    // The seconds that the tiles take to go.
    float Hide();

private:
    Steps CoShow();

    Ref<SceneElement> m_itemsRoot;
    float m_showTimeStep = 0.05f;
    std::vector<Ref<Animator>> m_animators;
};

// The shop of coins and bundles for money. It opens on a few highlighted products and a button for the rest; a
// product that brings several kinds of item gets a large tile, ahead of the small ones. While it is on top it
// completes the purchases that the store charged outside a purchase of the game's.
//
//     ShopPopup::OpenCoinShop(ShopOpenSource::ShopButton, {});
class ShopPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    static void Describe(Fields<ShopPopup>& fields);

    // None, with the network message, when the store cannot be reached.
    static Ref<ShopPopup> OpenCoinShop(ShopOpenSource openSource, const std::string& detail);
    static Ref<ShopPopup> Instance() { return sm_instance; }
    // Whether the services SDK can reach its servers.
    static bool HasNetwork();

    // The shop is one page: a caller that finds it open need not move it.
    void GotoCoins(bool /*animate*/) {}
    void MoreItemsClicked();

    ContentTable DefaultLocalizationScreenshotContent() const override { return {}; }
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroyed() override;
    void OnApplicationPause(bool paused) override;
    Steps CoDisappear() override;

private:
    void BillingInitialized();
    void CreateShopItems(bool full);
    void InitCoinShop(const std::vector<Vantor::Billing::Product>& catalogue, bool full);
    // Whether the whole range, as "more" shows it, holds a product of the catalogue.
    bool HasAnyProduct(const std::vector<Vantor::Billing::Product>& catalogue) const;
    void FitSmallItemsToShelf();
    bool CreateShopItem(Ref<SceneObject> tileTemplate, Ref<SceneElement> parent, const HardIAPShopItemConfig& item,
                        const std::vector<Vantor::Billing::Product>& catalogue);
    void HardIAPPurchased(const HardIAP& iap);
    bool ShouldAutoCloseShop() const;
    void CheckPendingPurchases();
    void CompletePendingPurchases();

    static Ref<ShopPopup> sm_instance;

    Ref<SceneElement> m_coinItemParent;
    Ref<SceneObject> m_smallItemGroupTemplate;
    Ref<SceneObject> m_largeItemTemplate;
    Ref<SceneObject> m_smallItemTemplate;
    Ref<SceneObject> m_moreItemsTemplate;
    Ref<ScrollView> m_scrollView;
    Ref<DynamicShopItemsVisualsController> m_visualsController;

    Ref<SceneElement> m_smallItemContainer;
    ShopOpenSource m_shopOpenSource = ShopOpenSource::ShopButton;
    std::optional<std::vector<HardIAPShopItemConfig>> m_coinItems;
    std::optional<std::vector<VisibleIAPShopItemConfig>> m_highlightedItems;
    std::optional<std::vector<VisibleIAPShopItemConfig>> m_visibleItems;
    Routine m_pendingPurchaseCo;
};

// One product for money in the shop: its picture, what it brings, and its price in the store's words.
class HardIAPShopItem : public UIView {
public:
    static void Describe(Fields<HardIAPShopItem>& fields);

    // Every product view shows its items with the same tags, named by the consumable: "amount", "has" and "icon".
    static constexpr const char* ITEM_TYPES[] = {"TAL_InfiniteLives", "PWR_Glove", "PWR_Hammer",
                                                 "PWR_Sledgehammer",  "BST_Disco", "BST_DoubleButterfly",
                                                 "BST_RocketBomb",    "BST_Bomb",  "BST_RocketRandom"};
    static void SetItemTags(UIView& view, const ConsumableBalances& items);

    // "SHOP/HardIAPs/" and the id, without a trailing ".var20".
    static std::string GetLocalizationName(const std::string& id);
    static std::string GetTagLocalizationKey(HardIAPShopItemConfig::Tag tag);
    // Lives for a while show as their duration: two hours read 2h.
    static std::pair<std::string, ContentValue> GetFilteredConsumableTypeAndAmount(const ConsumableBalance& item);

    void SetContent(ContentTable content) override;
    void PurchaseButtonPressed();
    void CheatButtonPressed();

    Signal<const HardIAP&> OnPurchased;

protected:
    void OnAwake() override;

private:
    Ref<HardIAPIcons> m_hardIapIcons;
    Ref<HardIAPUtils> m_hardIAPUtils;
    Vantor::Billing::Product m_product;
    HardIAP m_iap;
};

// A product for coins. No screen lists these yet; the purchased popup names them.
class SoftIAPShopItem : public UIView {
public:
    static void Describe(Fields<SoftIAPShopItem>& fields);

    static std::string GetLocalizationName(const std::string& id) { return "SHOP/SoftIAPs/" + id; }

    void SetContent(ContentTable content) override;
    void CheatButtonPressed();

    Signal<Ref<SoftIAPShopItem>> OnPurchased;

private:
    Steps CoCheatPurchase(Ref<Popup> spinner);

    Ref<SoftIAPIcons> m_softIapIcons;
    SoftIAP m_iap;
};

// The shop's button for the products that it does not highlight.
class MoreIAPShopItems : public Behaviour {
public:
    static void Describe(Fields<MoreIAPShopItems>& fields);

    void OnMoreClicked() {
        if (ClickHandler) ClickHandler();
    }

    Callback<> ClickHandler;
};

// The map's button for a live offer whose popup the player has seen, with its countdown.
class OfferButton : public Behaviour {
public:
    static void Describe(Fields<OfferButton>& fields);

    void OnOfferClicked();

protected:
    void OnAwake() override;
    void OnUpdate() override;

private:
    void Refresh();

    Ref<SceneObject> m_visualization;
    Ref<Text> m_text;
};

}  // namespace quillby::game
