#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "game/services/device_services.h"

namespace quillby::standins {

// The device's alerts, drawn over the game from the template "NativeDialog", one at a time. Their buttons are the
// objects "NativeButton0", "NativeButton1" and so on. While one is up the back key is its own, as on a phone: it
// presses the dialog's back button, if it has one, and never reaches the game.
class Dialogs : public engine::Object, public game::INativeDialogs {
public:
    void Show(game::NativeDialog dialog, engine::Callback<int> pressed) override;
    // In front of the one that is up, which comes back once this one is answered: what a dialog opens stands above it.
    void ShowInFront(game::NativeDialog dialog, engine::Callback<int> pressed);

    // Null when none is up.
    const game::NativeDialog* Current() const;
    void Press(int button);

    // By a dialog's id, the button that is pressed in the next frame in place of showing it: {"tos", 0} accepts.
    std::map<std::string, int> scriptedAnswers;
    // The ids of all that were asked for.
    std::vector<std::string> shown;

private:
    struct Waiting {
        game::NativeDialog dialog;
        engine::Callback<int> pressed;
    };

    void Draw(const game::NativeDialog& dialog);
    void TakeDown();
    bool OnBackButton();

    std::deque<Waiting> m_waiting;
    engine::Ref<engine::SceneObject> m_view;
};

}  // namespace quillby::standins
