#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Offers energy to a player who has too little. Its content has "OnPurchase", "OnCancel" and "openSource".
//
// TODO: its screen comes with the shop's; until then the offer counts as turned down.
class OutOfEnergyPopup : public Popup {
public:
    static void Show(const ContentTable& content) { content.Get<Callback<bool>>("OnCancel")(false); }
};

}  // namespace quillby::game
