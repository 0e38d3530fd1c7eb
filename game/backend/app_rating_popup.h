#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Asks the player to rate the game.
class AppRatingPopup : public Popup {
public:
    // The content key of the `Callback<bool>` that gets the answer.
    static constexpr char CALLBACK[] = "OnAppRatingShown";

    static void Describe(Fields<AppRatingPopup>& fields);

    void Confirm() { Answer(true); }
    void Cancel() { Answer(false); }

private:
    void Answer(bool willRate);
};

}  // namespace quillby::game
