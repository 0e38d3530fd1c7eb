#pragma once

#include "game/prelude.h"

namespace quillby {
struct HardIAP;
}

namespace quillby::game {

// Shows what a purchase has brought.
//
// TODO: it has no screen yet, so none opens.
class ProductPurchasePopup : public Popup {
public:
    static Ref<Popup> ShowProductPurchased(const HardIAP&, bool /*autoCloseShop*/) { return nullptr; }
};

}  // namespace quillby::game
