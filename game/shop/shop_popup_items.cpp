// The shop's tiles: the store's products, those bought with coins, and the row that shows more of them.

#include "engine/animation/animation.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/text.h"
#include "framework/data/build_info.h"
#include "framework/util/formatting.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/data/catalogs.h"
#include "game/content/data/consumable_data.h"
#include "game/content/game_data.h"
#include "game/shop/hard_iap_utils.h"
#include "game/shop/inventory_system.h"
#include "game/shop/product_purchase_popup.h"
#include "game/shop/shop_popup.h"
#include "game/widgets/message_popup.h"
#include "game/widgets/spinner_popup.h"
#include "shared/config/client/client_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

using Product = Vantor::Billing::Product;

constexpr char CHEAT_SPINNER_TEXT[] = "Updating inventory...";
constexpr char VARIANT_SUFFIX[] = ".var20";
// The wait that Hide hands to the closing popup. It is a fixed time, not read from the animators,
// so it has to be kept in step with the "Hide" animation by hand.
constexpr float SHOP_HIDE_SECONDS = 0.25f;

}  // namespace

COMPONENT(DynamicShopItemsVisualsController);
COMPONENT(HardIAPShopItem);
COMPONENT(SoftIAPShopItem);
COMPONENT(MoreIAPShopItems);

void DynamicShopItemsVisualsController::Describe(Fields<DynamicShopItemsVisualsController>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_itemsRoot);
    FIELD(m_showTimeStep);
}

// Rebuilding the shop replaces its tiles, so this must run again after each rebuild, or the list
// would refer to the old ones. Without a root the list becomes empty. The parameter has no effect.
void DynamicShopItemsVisualsController::CollectItemsData(bool /*minimize*/) {
    m_animators = m_itemsRoot ? m_itemsRoot->GetComponentsInChildren<Animator>() : std::vector<Ref<Animator>>();
}

// Works on the animators collected last and does not look for new tiles itself.
void DynamicShopItemsVisualsController::Show() {
    RunEngineRoutine(this, CoShow());
}

Steps DynamicShopItemsVisualsController::CoShow() {
    co_yield Co::Wait(m_showTimeStep);
    for (const Ref<Animator>& animator : m_animators) {
        if (animator) animator->SetTrigger("Show");
    }
}

// Collects afresh, so callers need not do so first. The time returned is the same even when there
// is nothing to animate.
float DynamicShopItemsVisualsController::Hide() {
    CollectItemsData();
    for (const Ref<Animator>& animator : m_animators) {
        if (animator) animator->SetTrigger("Hide");
    }
    return SHOP_HIDE_SECONDS;
}

void HardIAPShopItem::Describe(Fields<HardIAPShopItem>& fields) {
    fields.Base<UIView>();
    FIELD(m_hardIapIcons);
    METHOD(PurchaseButtonPressed);
    METHOD(CheatButtonPressed);
}

// Variants of a product share one name: "coins1.var20" has 12 characters, loses the last 6 and
// gives "SHOP/HardIAPs/coins1". Only one suffix is removed, and only at the very end of the id.
std::string HardIAPShopItem::GetLocalizationName(const std::string& id) {
    const std::string_view base = std::string_view(id).ends_with(VARIANT_SUFFIX)
                                      ? std::string_view(id).substr(0, id.size() - std::strlen(VARIANT_SUFFIX))
                                      : std::string_view(id);
    return "SHOP/HardIAPs/" + std::string(base);
}

std::string HardIAPShopItem::GetTagLocalizationKey(HardIAPShopItemConfig::Tag tag) {
    switch (tag) {
        case HardIAPShopItemConfig::Tag::MostPopular: return "SHOP/mostPopular";
        case HardIAPShopItemConfig::Tag::BestValue: return "SHOP/bestValue";
        case HardIAPShopItemConfig::Tag::None: break;
    }
    // No tag gives an empty key; ShopPopup sends "hasTag" as false along with it.
    return {};
}

std::pair<std::string, ContentValue> HardIAPShopItem::GetFilteredConsumableTypeAndAmount(
    const ConsumableBalance& item) {
    // Relies on the infinite lives staying first in ITEM_TYPES; reordering that list would apply
    // the duration to another item.
    constexpr std::string_view INFINITE_LIVES = ITEM_TYPES[0];
    // A prefix match, so types that differ only in what follows the prefix all end up on the one
    // tag that the views have for infinite lives.
    if (item.type.starts_with(INFINITE_LIVES)) {
        const ConsumableConfig* config = GameData::Get()->GetEconomyConfiguration()->FindConsumable(item.type);
        // Without a configured temporary effect there is no duration to show, and the item falls
        // through to its own type and plain amount.
        if (config && config->temporaryEffect) {
            const TimeSpan duration = TimeSpan::FromSeconds(config->temporaryEffect->duration);
            return {std::string(INFINITE_LIVES), Formatting::FormatCountdownHMSShort(duration)};
        }
    }
    return {item.type, static_cast<int64_t>(item.amount)};
}

void HardIAPShopItem::SetItemTags(UIView& view, const ConsumableBalances& items) {
    // A view can receive content more than once, so the flags of the previous product are cleared
    // first. Its old amounts and icons stay in the content, with their "has" flag false.
    for (const char* type : ITEM_TYPES) view.SetTagContent(std::string("has") + type, false);
    const bool legacy = GameData::Get()->GetClientConfiguration()->legacyGameplay;
    for (const ConsumableBalance& item : items) {
        // Items that map to the same type write the same tags, and the last one wins.
        const auto [type, value] = GetFilteredConsumableTypeAndAmount(item);
        view.SetTagContent("amount" + type, value);
        view.SetTagContent("has" + type, true);
        // Looked up by the item's full type, while the tag uses the shortened one, so a variant of
        // infinite lives can bring an icon of its own. Without data the icon tag is left
        // untouched.
        if (const Ref<ConsumableData> data = ContentDatabase::FindConsumable(item.type)) {
            view.SetTagContent("icon" + type, legacy ? data->LegacyIcon() : data->Icon());
        }
    }
}

void HardIAPShopItem::OnAwake() {
    UIView::OnAwake();
    m_hardIAPUtils = GetComponent<HardIAPUtils>();
    // Adding the component when the prefab lacks it lets the button handlers use it without a
    // check.
    if (!m_hardIAPUtils) m_hardIAPUtils = AddComponent<HardIAPUtils>();
}

void HardIAPShopItem::SetContent(ContentTable content) {
    // Must come first, because the reads below take their values from the stored content.
    UIView::SetContent(content);
    m_product = GetContentValue<Product>("product");
    // ShopPopup passes both forms; a caller that has only the store's product gets the other
    // derived from it. Both are kept, since the purchase needs them later.
    m_iap = Content().Contains("iap") ? GetContentValue<HardIAP>("iap") : VantorExtensions::ToHardIAP(m_product);
    if (m_hardIapIcons && m_hardIapIcons->HasIcon(m_iap.id)) SetTagContent("icon", m_hardIapIcons->GetIcon(m_iap.id));
    SetItemTags(*this, m_iap.items);
    SetTagContent("price", m_product.Price.LocalizedPrice);
}

// Checks the network before starting, so that an offline player gets the message at once and no
// purchase begins. On success the callback raises OnPurchased, which ShopPopup turns into the
// purchased popup.
void HardIAPShopItem::PurchaseButtonPressed() {
    if (!ShopPopup::HasNetwork()) {
        MessagePopup::Show(MessagePopup::Message::PurchaseError);
        return;
    }
    const auto source = GetContentValue<ShopOpenSource>("shopOpenSource", ShopOpenSource::ShopButton);
    RunRoutine(this, m_hardIAPUtils->CoMakePurchase(m_product, m_iap, source,
                                                    {this, [this](const HardIAP& iap) { OnPurchased(iap); }}));
}

void HardIAPShopItem::CheatButtonPressed() {
    // Builds without cheats ignore the press, even if the button is visible.
    if (!BuildInfo::Get()->cheats) return;
    const Ref<Popup> spinner = PopupHost::Show<SpinnerPopup>(CHEAT_SPINNER_TEXT);
    // Takes two callbacks: one closes the spinner, the other raises the same signal as a real
    // purchase, so what follows in the shop is the same. The spinner may be missing, hence the
    // check.
    RunRoutine(this, m_hardIAPUtils->CoCheatAddItems({this,
                                                      [spinner] {
                                                          if (spinner) spinner->Close();
                                                      }},
                                                     m_iap, {this, [this](const HardIAP& iap) { OnPurchased(iap); }}));
}

void SoftIAPShopItem::Describe(Fields<SoftIAPShopItem>& fields) {
    fields.Base<UIView>();
    FIELD(m_softIapIcons);
    METHOD(CheatButtonPressed);
}

void SoftIAPShopItem::SetContent(ContentTable content) {
    UIView::SetContent(content);
    m_iap = GetContentValue<SoftIAP>("iap");
    if (const Ref<Sprite> icon = m_softIapIcons ? m_softIapIcons->GetIcon(m_iap.id) : nullptr) {
        SetTagContent("icon", icon);
    }
    // Only the first item is shown, and a product without items leaves the tag unset.
    if (!m_iap.items.empty()) SetTagContent("amount", Formatting::FormatNumber(m_iap.items.front().amount));
    SetTagContent("price", Formatting::FormatConsumableWithIcon(m_iap.price));
}

void SoftIAPShopItem::CheatButtonPressed() {
    if (!BuildInfo::Get()->cheats) return;
    RunRoutine(this, CoCheatPurchase(PopupHost::Show<SpinnerPopup>(CHEAT_SPINNER_TEXT)));
}

// Raises the balance by the price before purchasing, so that the purchase can be paid for whatever
// the player owns: with 30 coins and a price of 100 the balance is first set to 130.
Steps SoftIAPShopItem::CoCheatPurchase(Ref<Popup> spinner) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const ConsumableBalance& price = m_iap.price;
    metaGame->Cheats().SetConsumables(price.type, InventorySystem::Instance()->GetAmount(price.type) + price.amount);
    metaGame->PurchaseSoftIAP(m_iap.id);
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_purchase");
    if (spinner) spinner->Close();
    // Comes last, so that listeners run after the purchase has been made and the spinner told to
    // close.
    OnPurchased(this);
    // Nothing above suspends; this statement is what makes the function a coroutine that
    // RunRoutine can take.
    co_return;
}

void MoreIAPShopItems::Describe(Fields<MoreIAPShopItems>& fields) {
    fields.Base<Behaviour>();
    METHOD(OnMoreClicked);
}

}  // namespace quillby::game
