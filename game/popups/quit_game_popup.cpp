/*
 * Closes the quit question on either answer and ends the application only on Quit; the top bar
 * opens it.
 */
#include "game/popups/quit_game_popup.h"

#include "game/map/hud/main_hud_top_bar.h"

namespace quillby::game {

COMPONENT(QuitGamePopup);

void QuitGamePopup::Describe(Fields<QuitGamePopup>& fields) {
    fields.Base<Popup>();
    METHOD(Quit);
    METHOD(Cancel);
}

void MainHUDTopBar::ShowQuitQuestion() {
    PopupHost::Show<QuitGamePopup>();
}

void QuitGamePopup::Quit() {
    Close();
    Application::Quit();
}

}  // namespace quillby::game
