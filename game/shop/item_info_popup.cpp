/*
 * Fills one popup in several ways and sells the pack it may be showing. The setters write tags
 * and, for a price, pick a pack into m_iap, which the purchase path then reads. A press runs
 * Purchase, which may first wait on the coin shop and then hands Buy to the inventory as a
 * callback. Buy has the meta game grant the pack, tells the listeners and starts the routine that
 * closes the popup. After the first success m_isBought stops further buying.
 */
#include "game/shop/item_info_popup.h"

#include <algorithm>
#include <cmath>

#include "framework/util/formatting.h"
#include "framework/util/transform_extensions.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/data/consumable_data.h"
#include "game/content/game_data.h"
#include "game/content/story/collection_data.h"
#include "game/services/analytics/analytics.h"
#include "game/services/analytics/analytics_name.h"
#include "game/shop/consumable_item_view.h"
#include "game/shop/inventory_system.h"
#include "game/shop/product_purchase_popup.h"
#include "game/shop/shop_popup.h"
#include "game/widgets/consumable_amount_label.h"
#include "game/widgets/popup_dimming.h"
#include "game/widgets/reward_flight.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

// Long enough to read the new balance under the burst on the coin counter.
constexpr float COINS_SPENT_SECONDS = 0.8f;

// Only the first item counts as the pack's size. An empty pack counts as 0, so it drops out as
// soon as at least 1 is asked for.
int64_t SizeOf(const SoftIAP* pack) {
    return pack->items.empty() ? 0 : pack->items.front().amount;
}

// Null when no pack holds that many.
const SoftIAP* SmallestPack(const std::string& type, int64_t atLeast) {
    std::vector<const SoftIAP*> packs = Player::Instance()->MetaGame()->GetConsumableInventoryIAPs(type);
    // With packs of 5, 10 and 25 and a shortfall of 7, this leaves 10 and 25, and 10 is returned
    // as the smallest.
    std::erase_if(packs, [atLeast](const SoftIAP* pack) { return SizeOf(pack) < atLeast; });
    return packs.empty() ? nullptr : std::ranges::min(packs, {}, SizeOf);
}

// An unknown type still gets a config that carries its type, so callers need no null check and the
// description can still be looked up.
ConsumableConfig ConfigOf(const std::string& type) {
    const ConsumableConfig* config = GameData::Get()->GetEconomyConfiguration()->FindConsumable(type);
    return config ? *config : ConsumableConfig{.type = type};
}

}  // namespace

COMPONENT(ItemInfoPopup);

void ItemInfoPopup::Describe(Fields<ItemInfoPopup>& fields) {
    fields.Base<Popup>();
    FIELD(m_itemView);
    FIELD(m_affordableMaterial);
    FIELD(m_unaffordableMaterial);
    FIELD(m_dimming);
    METHOD(UseClicked);
    METHOD(PurchaseClicked);
}

Ref<ItemInfoPopup> ItemInfoPopup::ShowPrice(const ConsumableBalance& price) {
    const Ref<ItemInfoPopup> popup = PopupHost::Show<ItemInfoPopup>();
    // The price is passed as the required balance too, so the pack is chosen by what the player
    // lacks rather than by the whole price.
    if (popup) popup->SetConsumable(price.type, true, price);
    return popup;
}

void ItemInfoPopup::SetConsumable(const std::string& type, bool isPrice,
                                  const std::optional<ConsumableBalance>& requiredBalance) {
    SetConsumable(ConfigOf(type), ContentDatabase::FindConsumable(type),
                  {type, InventorySystem::Instance()->GetAmount(type)}, isPrice, requiredBalance);
}

void ItemInfoPopup::SetConsumable(const ConsumableConfig& config, Ref<ConsumableData> data,
                                  const ConsumableBalance& balance, bool isPrice,
                                  const std::optional<ConsumableBalance>& requiredBalance) {
    m_consumableConfig = config;
    m_consumableBalance = balance;
    if (m_itemView) m_itemView->SetConsumable(config, data, balance);

    // Someone who needs 900 and holds 250 is short of 650; someone who holds 1000 gets -100, which
    // counts as affordable. Without a required balance the shortfall is 0, so a price then offers
    // the smallest pack there is. The held amount comes from the inventory, not from the balance
    // passed in.
    const int64_t shortfall =
        requiredBalance ? requiredBalance->amount - InventorySystem::Instance()->GetAmount(balance.type) : 0;
    SetTagContent("requiredBalanceMaterial", shortfall < 1 ? m_affordableMaterial : m_unaffordableMaterial);

    if (isPrice) {
        if (const SoftIAP* pack = SmallestPack(balance.type, shortfall)) {
            // Copied, so Purchase and Buy do not depend on the meta game's pointer staying valid.
            m_iap = *pack;
            if (m_itemView) m_itemView->SetIAP(*pack);
            ShowCurrencyFor(*pack);
        }
    }
    SetTagContent("isIAP", m_iap.has_value());
    SetTagContent("canUse", false);

    SetTagContent("requiredBalanceVisible", requiredBalance.has_value());
    SetTagContent("amountVisible", !requiredBalance);
    if (requiredBalance)
        SetTagContent("requiredBalance", fmt::format("{}/{}", balance.amount, requiredBalance->amount));
    ForceRefreshLayout(this);
}

void ItemInfoPopup::SetIAP(const SoftIAP& iap, const ConsumableConfig& config, Ref<ConsumableData> data,
                           const ConsumableBalance& balance) {
    // Stored before SetConsumable runs, which reads m_iap for the isIAP tag; passing isPrice as
    // false keeps it from choosing another pack in its place.
    m_iap = iap;
    SetConsumable(config, data, balance, false, std::nullopt);
    if (m_itemView) m_itemView->SetIAP(iap);
    SetTagContent("isIAP", true);
    ShowCurrencyFor(iap);
    if (const Ref<PopupDimming> dimming = GetComponentInChildren<PopupDimming>()) dimming->SetShowCurrency(true);
}

void ItemInfoPopup::SetCollectionItem(Ref<CollectionItemData> item) {
    m_collectionItem = item;
    // A null item counts as not found and gets empty texts, the placeholder icon and an amount of
    // 0.
    m_isFound = item && Player::Instance()->MetaGame()->IsCollectionItemFound(item->Id());
    const Ref<Sprite> icon = item && item->Icon() ? item->Icon() : GameData::Get()->collectionItemPlaceholderIcon;
    SetTagContent("title", item ? CollectionItemData::GetLocalizationName(item->Id()) : std::string());
    SetTagContent("description", item ? CollectionItemData::GetLocalizationDescription(item->Id()) : std::string());
    SetTagContent("icon", icon);
    SetTagContent("amount", m_isFound ? 1 : 0);
    SetTagContent("amountVisible", true);
    SetTagContent("canUse", false);
    SetTagContent("isIAP", false);
    SetTagContent("showClose", true);
    SetTagContent("requiredBalanceVisible", false);
    ForceRefreshLayout(this);
}

float ItemInfoPopup::MultiplierOf(int percent) {
    // In tenths the factor is (percent + 100) / 10, whose halves are exact in a double; rint rounds them to even.
    return static_cast<float>(std::rint((percent + 100) / 10.0) / 10.0);
}

void ItemInfoPopup::SetConsumableDescription(UIView& view, const ConsumableConfig& config) {
    view.SetTagContent("description", ConsumableData::GetLocalizationDescription(config.type));
    if (config.instantEffect && !config.instantEffect->consumables.empty())
        view.SetTagContent("descriptionAmount", config.instantEffect->consumables.front().amount);
    // Runs after the instant effect, so a config with both shows the temporary amount. Only the
    // first entry of either list is described.
    if (config.temporaryEffect && !config.temporaryEffect->effects.empty()) {
        const int amount = config.temporaryEffect->effects.front().amount;
        view.SetTagContent("descriptionAmount", int64_t{amount});
        view.SetTagContent("descriptionMultiplier", MultiplierOf(amount));
        view.SetTagContent("descriptionDuration", Formatting::FormatDuration(config.temporaryEffect->duration));
    }
}

void ItemInfoPopup::ShowCurrencyFor(const SoftIAP& iap) {
    if (m_dimming && iap.price.type == ConsumableType::Coins) m_dimming->SetShowCurrency(true);
}

void ItemInfoPopup::UseClicked() {
    Close();
}

void ItemInfoPopup::Purchase(bool skipCheck) {
    // Once bought, the popup only shows the coins going: a second press buys nothing more.
    if (!m_iap || m_isBought) return;
    const Ref<InventorySystem> inventory = InventorySystem::Instance();
    // With skipCheck, or outside the streamlined flow, the purchase goes straight to the inventory
    // whatever the balance.
    if (ProductPurchasePopup::IsStreamlinedShopFlow() && !skipCheck &&
        inventory->GetAmount(m_iap->price.type) < m_iap->price.amount) {
        RunRoutine(this,
                   CoBuyAfterCoinShop(ShopPopup::OpenCoinShop(ShopOpenSource::ItemInfo, AnalyticsNameOf(*m_iap))));
        return;
    }
    inventory->TryPurchase(m_iap->price, Analytics::GetCurrencyUseTargetFromInventoryGroup(m_consumableConfig.group), 1,
                           ShopOpenSource::ItemInfo, AnalyticsNameOf(*m_iap), {this, &ItemInfoPopup::Buy});
}

Steps ItemInfoPopup::CoBuyAfterCoinShop(Ref<Popup> shop) {
    co_yield Co::Wait(shop);
    // The balance is checked again, because the player may leave the shop without enough. With a
    // price of 900 and 250 held, gaining 500 stops here at 750, while gaining 1000 reaches 1250
    // and buys. Passing true keeps Purchase from opening the shop again.
    if (ProductPurchasePopup::IsStreamlinedShopFlow() &&
        InventorySystem::Instance()->GetAmount(m_iap->price.type) >= m_iap->price.amount)
        Purchase(true);
}

void ItemInfoPopup::Buy(Callback<> log) {
    // A pack that the meta game refuses gains nothing, so nothing is logged as gained or announced.
    if (!Player::Instance()->MetaGame()->PurchaseSoftIAP(m_iap->id)) {
        Log::Error("Soft IAP purchase failed: {}", m_iap->id);
        return;
    }
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_purchase");
    log();
    InventorySystem::Instance()->LogGained(m_iap->items, ConsumableGainType::Paid, CurrencyGainAction::IAP,
                                           CurrencyGainSource::Purchase, m_iap->id);
    OnPurchased(*m_iap);
    // Set before the routine starts, because the popup can stay open for another 0.8 seconds and
    // take presses meanwhile. A refused purchase returns earlier and leaves it false, so the
    // player can try again.
    m_isBought = true;
    RunRoutine(this, CoShowCoinsSpent());
}

Steps ItemInfoPopup::CoShowCoinsSpent() {
    // The bar on the popup's own dimming comes first. Without a visible coin counter, or with a
    // price in something else, there is nothing to watch and the popup closes at once.
    const Ref<RewardFlight> bar =
        m_dimming && m_dimming->HudTopBar() ? m_dimming->HudTopBar() : RewardFlight::Instance();
    const Ref<ConsumableAmountLabel> coins = bar ? bar->CoinCounter() : nullptr;
    if (m_iap->price.type == ConsumableType::Coins && coins && coins->IsActiveInHierarchy()) {
        coins->SpawnHitParticles(std::nullopt);
        co_yield Co::Wait(COINS_SPENT_SECONDS);
    }
    Close();
}

Steps ItemInfoPopup::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    const auto config = GameData::Get()->GetStaticConfiguration();
    for (const PreGameBoosterConfig& booster : config->preGameBoosters) {
        if (std::ranges::count(config->nonRewardPreGameBoosters, booster.id) == 0) continue;
        // As a price without a required balance, so the shortfall is 0 and the picture shows the
        // smallest pack, if there is one.
        SetConsumable(booster.price.type, true, std::nullopt);
        co_yield TakeScreenshotOf(this, screenshots, "UI/ItemInfoPopup/" + booster.id);
    }
    for (const PowerUpConfig& powerUp : config->powerUps) {
        SetConsumable(powerUp.price.type, true, std::nullopt);
        co_yield TakeScreenshotOf(this, screenshots, fmt::format("UI/ItemInfoPopup/{}", NameOf(powerUp.type)));
    }
}

}  // namespace quillby::game
