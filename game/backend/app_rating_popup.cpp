/*
 * Turns confirming and cancelling into one yes-or-no answer, and closes the popup before the
 * callback runs.
 */
#include "game/backend/app_rating_popup.h"

namespace quillby::game {

COMPONENT(AppRatingPopup);

void AppRatingPopup::Describe(Fields<AppRatingPopup>& fields) {
    fields.Base<Popup>();
    METHOD(Confirm);
    METHOD(Cancel);
}

void AppRatingPopup::Answer(bool willRate) {
    Close();
    RunCallback(CALLBACK, willRate);
}

}  // namespace quillby::game
