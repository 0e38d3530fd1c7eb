#pragma once

#include "game/prelude.h"
#include "shared/config/economy/consumable.h"
#include "shared/config/economy/products.h"

namespace quillby::game {

class ConsumableData;

// One line of the item info popup: a consumable, or a coin-priced pack of one, with the amount the player holds kept
// up to date while it is shown.
class ConsumableItemView : public UIView {
public:
    static void Describe(Fields<ConsumableItemView>& fields);

    void SetConsumable(const ConsumableConfig& config, Ref<ConsumableData> data, const ConsumableBalance& balance);
    void SetIAP(const SoftIAP& iap);

    const std::string& Id() const;
    int64_t Amount() const { return m_balance.amount; }

    // When the amount falls to nothing.
    Signal<Ref<ConsumableItemView>> OnRemoved;

private:
    void ShowConsumable();
    void ShowAmount();
    void OnConsumableUpdated();

    Ref<ConsumableData> m_data;
    ConsumableConfig m_config;
    ConsumableBalance m_balance;
    SoftIAP m_iap;
};

}  // namespace quillby::game
