#include "game/popups/quit_game_popup.h"

namespace quillby::game {

COMPONENT(QuitGamePopup);

void QuitGamePopup::Describe(Fields<QuitGamePopup>& fields) {
    fields.Base<Popup>();
    METHOD(Quit);
    METHOD(Cancel);
}

void QuitGamePopup::Quit() {
    Close();
    Application::Quit();
}

}  // namespace quillby::game
