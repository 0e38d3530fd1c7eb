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
};

}  // namespace quillby::game
