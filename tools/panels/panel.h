#pragma once

#include <stdexcept>

#include "game/backend/cheat.h"

namespace quillby::panels {

using namespace korvel;

// A value typed into a field that the field does not take. The control's action stops before it changes anything, and
// the overlay says that the value was refused.
class RefusedValue : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A developer's window over the game. While its object lives, `Draw` runs once a frame inside the overlay's frame, in
// the order the panels woke, and lays out the window with the immediate-mode library; `Close` destroys the object.
// The actions that its controls call are ordinary methods, so that a test presses them without a screen.
class Panel : public game::Cheat {
public:
    virtual void Close();
    // Where the developer's button that it draws stood in the last frame, in screen pixels from the bottom left; empty
    // for the other panels, and before the first frame.
    Rect Area() const { return m_area; }

    // Makes a panel of that class on an object of its own, which lasts across scenes when asked. Null when the
    // player's data hides the cheats.
    template <class T>
    static Ref<T> Open(std::string_view name, bool keepsAcrossScenes = false) {
        const Ref<SceneObject> host = SceneObject::Create(std::string(name));
        if (keepsAcrossScenes) KeepAcrossScenes(host);
        const Ref<T> panel = host->AddComponent<T>();
        if (panel && panel->IsEnabled()) return panel;
        Destroy(host);
        return nullptr;
    }

protected:
    void OnAwake() override;

    // Begins the panel's window, placed at first in the middle of the screen, `size` across or fitting its content.
    // False once its close box is pressed. Either way ImGui::End follows.
    bool BeginWindow(const std::string& title, Vec2 size = {});
    // Places the window in the middle again at the next frame, as large as it was made and the screen allows: after
    // the screen has changed its size under it.
    void PlaceWindowAnew() { m_isPlacedAnew = true; }

    // The developer's buttons stand side by side at the middle of the bottom edge, the cheats' on the left and the
    // console's on the right: each corner holds a control of the game on one screen or another. Begins the button's
    // small window; `EndButton` follows.
    enum class ButtonSide { Left, Right };
    static void BeginButton(const char* id, ButtonSide side);
    void EndButton();

public:
    // Lays out the window; the overlay's frame alone calls it.
    virtual void Draw() = 0;

private:
    Rect m_area;
    bool m_isPlacedAnew = false;
};

// Draws the panels over the game's frame and hands them the mouse and the keys that land on them.
class Overlay {
public:
    static void Start();
    // Runs a frame of the panels at once; the game's frame does this by itself.
    static void StepFrame();
};

}  // namespace quillby::panels
