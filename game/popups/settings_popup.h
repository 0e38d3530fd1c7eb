#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The player's settings, opened from the map's top bar.
//
// TODO: it only says which version is running; music, sound, language, the account and the way to support come with
// the game's general popups.
class SettingsPopup : public Popup {
public:
    static void Describe(Fields<SettingsPopup>& fields);

protected:
    void OnStart() override;
};

}  // namespace quillby::game
