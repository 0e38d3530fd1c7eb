/*
 * Shows one consumable, either as the player's own stock or as a product for sale. SetConsumable
 * and SetIAP each fill the same data, configuration and balance, then hand over to ShowConsumable,
 * which writes the shared tags and subscribes to inventory changes. From then on each change
 * rereads the amount from the inventory.
 */
#include "game/shop/consumable_item_view.h"

#include "framework/util/formatting.h"
#include "game/content/content_database.h"
#include "game/content/data/consumable_data.h"
#include "game/content/game_data.h"
#include "game/services/game_events.h"
#include "game/shop/inventory_system.h"
#include "game/shop/item_info_popup.h"
#include "shared/config/client/client_configuration.h"
#include "shared/config/economy/economy_configuration.h"

namespace quillby::game {

COMPONENT(ConsumableItemView);

void ConsumableItemView::Describe(Fields<ConsumableItemView>& fields) {
    fields.Base<UIView>();
}

// Returns a reference, so the empty case needs a string that outlives the call.
const std::string& ConsumableItemView::Id() const {
    static const std::string none;
    return m_data ? m_data->Id() : none;
}

void ConsumableItemView::SetConsumable(const ConsumableConfig& config, Ref<ConsumableData> data,
                                       const ConsumableBalance& balance) {
    m_data = data;
    m_config = config;
    m_balance = balance;
    SetTagContent("isIAP", false);
    ShowConsumable();
}

void ConsumableItemView::SetIAP(const SoftIAP& iap) {
    m_iap = iap;
    // Only the product's first item is shown; a product without items falls back to a default
    // balance.
    const ConsumableBalance item = iap.items.empty() ? ConsumableBalance{} : iap.items.front();
    // The balance holds what the player owns, not what is sold: with 2 owned and 5 on offer,
    // "amount" is 2 and "iapAmount" is x5.
    m_balance = {item.type, InventorySystem::Instance()->GetAmount(item.type)};
    const ConsumableConfig* config = GameData::Get()->GetEconomyConfiguration()->FindConsumable(item.type);
    m_config = config ? *config : ConsumableConfig{.type = item.type};
    m_data = ContentDatabase::FindConsumable(item.type);
    SetTagContent("isIAP", true);
    SetTagContent("iapAmount", fmt::format("x{}", item.amount));
    SetTagContent("iapPrice", Formatting::FormatConsumableWithIcon(iap.price.type, iap.price.amount, 1));
    ShowConsumable();
}

void ConsumableItemView::ShowConsumable() {
    const bool legacy = GameData::Get()->GetClientConfiguration()->legacyGameplay;
    SetTagContent("icon", !m_data ? nullptr : legacy ? m_data->LegacyIcon() : m_data->Icon());
    SetTagContent("title", ConsumableData::GetLocalizationName(m_balance.type));
    ItemInfoPopup::SetConsumableDescription(*this, m_config);
    ShowAmount();
    EventManager::Register<GameEvents::ConsumableUpdated>(this, &ConsumableItemView::OnConsumableUpdated);
}

void ConsumableItemView::ShowAmount() {
    SetTagContent("amountVisible", true);
    SetTagContent("amount", m_balance.amount);
}

void ConsumableItemView::OnConsumableUpdated() {
    m_balance.amount = InventorySystem::Instance()->GetAmount(m_balance.type);
    // Only the number: a popup that shows a required balance in its place keeps it hidden.
    SetTagContent("amount", m_balance.amount);
    // Raised only on an update: a view first shown with an amount of zero stays.
    if (m_balance.amount <= 0) OnRemoved(Ref(this));
}

}  // namespace quillby::game
