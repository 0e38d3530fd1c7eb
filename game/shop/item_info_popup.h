#pragma once

#include "game/prelude.h"
#include "shared/config/economy/products.h"

namespace quillby::game {

// Explains a consumable, and sells the smallest pack of it that covers what the player lacks.
//
// TODO: showing evidence, effects with their numbers, and buying on after a visit to the shop come with the story
// and the shop's screens.
class ItemInfoPopup : public Popup {
public:
    static void Describe(Fields<ItemInfoPopup>& fields);

    // For a player who cannot pay that price.
    static Ref<ItemInfoPopup> ShowPrice(const ConsumableBalance& price);

    void PurchaseClicked();

    Signal<const SoftIAP&> OnPurchased;

private:
    void SetConsumable(const ConsumableBalance& required);
    void Buy(Callback<> log);

    std::string m_type;
    SoftIAP m_iap;
};

}  // namespace quillby::game
