#include "game/shop/out_of_moves_offer.h"

namespace quillby::game {

COMPONENT(OutOfMovesOffer);

void OutOfMovesOffer::SetContent(ContentTable content) {
    UIView::SetContent(content);
}

void OutOfMovesOffer::ConfirmClicked() {}

}  // namespace quillby::game
