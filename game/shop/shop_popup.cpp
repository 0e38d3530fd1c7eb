#include "game/shop/shop_popup.h"

#include "game/popups/message_popup.h"

namespace quillby::game {

Ref<ShopPopup> ShopPopup::OpenCoinShop(ShopOpenSource /*source*/, const std::string& /*detail*/) {
    PopupHost::Show<MessagePopup>("SHOP/notEnoughCoinsTitle", "SHOP/notEnoughCoinsMessage");
    return nullptr;
}

}  // namespace quillby::game
