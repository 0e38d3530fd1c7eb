#pragma once

#include <memory>
#include <string>

namespace quillby::engine {

struct WindowOptions {
    std::string title = "Quillby";
    int width = 1334;
    int height = 750;
    bool verticalSync = true;
};

// The application's desktop window. Once it is open it feeds Input and Screen, reports focus, pause and quit, and shows
// the frames, each while it is paced. The mouse counts as a finger; Alt+Enter and F11 switch to the full screen and
// back.
class Window {
public:
    // Throws, with a message for the player, when there is no display or no OpenGL ES 3.
    static void Open(const WindowOptions& options = {});
    // Returns at once, so that the game sets itself up while the window opens. Until it is there, frames go on
    // without it, reading no events and drawing nothing, and what needs its context waits for it; a window that cannot
    // open logs why and quits the application with 1.
    static void StartOpening(const WindowOptions& options = {});
    static bool IsOpen();
    // A context to draw with, which lasts while it is held: the window's, or else one that needs no display.
    static std::shared_ptr<void> RequireContext();
    // Gives the screen that many pixels: the window's drawing surface, or the screen itself while there is no window.
    static void Resize(int width, int height);

    // While false, the frames come without waiting for the display, FAST_FRAME_RATE a second or sooner when what they
    // wait for has come (WakeMainThread), and only those that the display can show are drawn (see DrawSchedule): for a
    // screen that only waits, where every frame sooner is an answer sooner.
    static void SetPaced(bool isPaced);
    static bool IsPaced();
    static constexpr int FAST_FRAME_RATE = 250;

    // Tells the player of a fault that stops the game, in a box of the desktop's that waits until they close it;
    // nothing without a display. For a player who did not start the game from a shell, whose standard error nobody
    // reads.
    static void ShowMessageBox(const std::string& title, const std::string& message);

    // Empty without a window.
    static std::string ClipboardText();
};

}  // namespace quillby::engine
