/*
 * Exposes PlayOn and Cancel by name; Cancel runs the caller's "OnCancel" callback before closing.
 */
#include "game/popups/play_on_popup.h"

namespace quillby::game {

COMPONENT(PlayOnPopup);

void PlayOnPopup::Describe(Fields<PlayOnPopup>& fields) {
    fields.Base<Popup>();
    METHOD(PlayOn);
    METHOD(Cancel);
}

void PlayOnPopup::Cancel() {
    RunCallback("OnCancel");
    Close();
}

}  // namespace quillby::game
