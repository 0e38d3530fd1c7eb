#pragma once

#include "game/prelude.h"

namespace quillby::game {

// A prompt to keep playing, which calls its content's "OnCancel" when it is turned down.
class PlayOnPopup : public Popup {
public:
    static void Describe(Fields<PlayOnPopup>& fields);

    void PlayOn() {}
    void Cancel();
};

}  // namespace quillby::game
