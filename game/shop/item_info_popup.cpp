#include "game/shop/item_info_popup.h"

#include "game/audio/audio_wrapper.h"
#include "game/backend/player.h"
#include "game/content/content_database.h"
#include "game/content/data/consumable_data.h"
#include "game/content/game_data.h"
#include "game/services/analytics/analytics.h"
#include "game/shop/analytics_name.h"
#include "game/shop/inventory_system.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

int64_t SizeOf(const SoftIAP* pack) {
    return pack->items.empty() ? 0 : pack->items.front().amount;
}

// Null when no pack holds that many.
const SoftIAP* SmallestPack(const std::string& type, int64_t atLeast) {
    std::vector<const SoftIAP*> packs = Player::Instance()->MetaGame()->GetConsumableInventoryIAPs(type);
    std::erase_if(packs, [atLeast](const SoftIAP* pack) { return SizeOf(pack) < atLeast; });
    return packs.empty() ? nullptr : std::ranges::min(packs, {}, SizeOf);
}

}  // namespace

COMPONENT(ItemInfoPopup);

void ItemInfoPopup::Describe(Fields<ItemInfoPopup>& fields) {
    fields.Base<Popup>();
    METHOD(PurchaseClicked);
}

Ref<ItemInfoPopup> ItemInfoPopup::ShowPrice(const ConsumableBalance& price) {
    const Ref<ItemInfoPopup> popup = PopupHost::Show<ItemInfoPopup>();
    if (popup) popup->SetConsumable(price);
    return popup;
}

void ItemInfoPopup::SetConsumable(const ConsumableBalance& required) {
    m_type = required.type;
    const Ref<ConsumableData> data = ContentDatabase::FindConsumable(m_type);
    SetTagContent("icon", data ? data->Icon() : nullptr);
    SetTagContent("title", ConsumableData::GetLocalizationName(m_type));
    SetTagContent("description", ConsumableData::GetLocalizationDescription(m_type));

    const SoftIAP* pack = SmallestPack(m_type, required.amount - InventorySystem::Instance()->GetAmount(m_type));
    SetTagContent("isIAP", pack != nullptr);
    if (!pack) return;
    m_iap = *pack;
    SetTagContent("iapAmount", SizeOf(pack));
    SetTagContent("iapPrice", pack->price.amount);
}

void ItemInfoPopup::PurchaseClicked() {
    const InventoryGroup group = GameData::Get()->GetEconomyConfiguration()->FindConsumable(m_type)->group;
    InventorySystem::Instance()->TryPurchase(m_iap.price, Analytics::GetCurrencyUseTargetFromInventoryGroup(group), 1,
                                             ShopOpenSource::ItemInfo, AnalyticsNameOf(m_iap),
                                             {this, &ItemInfoPopup::Buy});
}

void ItemInfoPopup::Buy(Callback<> log) {
    if (!Player::Instance()->MetaGame()->PurchaseSoftIAP(m_iap.id)) {
        Log::Error("Soft IAP purchase failed: {}", m_iap.id);
        return;
    }
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_purchase");
    log();
    InventorySystem::Instance()->LogGained(m_iap.items, ConsumableGainType::Paid, CurrencyGainAction::IAP,
                                           CurrencyGainSource::Purchase, m_iap.id);
    OnPurchased(m_iap);
    Close();
}

}  // namespace quillby::game
