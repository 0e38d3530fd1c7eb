#pragma once

#include "game/prelude.h"

namespace quillby {
struct HardIAP;
}

namespace quillby::game {

// Shows what a purchase has brought.
//
// TODO: its screen comes with the shop's; until then none opens.
class ProductPurchasePopup : public Popup {
public:
    static Ref<Popup> ShowProductPurchased(const HardIAP&, bool /*autoCloseShop*/) { return nullptr; }

    // A tap on a counter behind it only closes it.
    bool BlocksShopOpenClick() const { return m_blocksShopOpenClick; }

private:
    bool m_blocksShopOpenClick = false;
};

}  // namespace quillby::game
