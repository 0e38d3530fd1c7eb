#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The offer inside the out-of-moves popup: a pack of moves and boosters for real money, for as long as the offer runs.
//
// TODO: the popup does not show it yet; its product, its countdown and its purchase through the store come with the
// shop.
class OutOfMovesOffer : public UIView {
public:
    void SetContent(ContentTable content) override;
    void ConfirmClicked();
};

}  // namespace quillby::game
