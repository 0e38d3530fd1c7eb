#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Asks whether to leave the game.
class QuitGamePopup : public Popup {
public:
    static void Describe(Fields<QuitGamePopup>& fields);

    void Quit();
    void Cancel() { Close(); }
};

}  // namespace quillby::game
