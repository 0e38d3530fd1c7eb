#pragma once

#include <string>

#include "game/prelude.h"
#include "game/services/shop_open_source.h"

namespace quillby::game {

// Sells coins and bundles for money.
//
// TODO: its screens come with the shop; until then none opens, and the player is only told that they are short.
class ShopPopup : public Popup {
public:
    static Ref<ShopPopup> OpenCoinShop(ShopOpenSource source, const std::string& detail);
};

}  // namespace quillby::game
