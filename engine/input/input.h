#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace quillby::engine {

// clang-format off
enum class Key {
    None, Escape, Enter, Space, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, PageUp, PageDown,
    Shift, Control, Alt, BackQuote, Minus, Plus, Comma, Period, Slash,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    MouseRight, MouseMiddle,
    Count,
};
// clang-format on

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// A finger, or the mouse while its left button is down. Positions are pixels from the lower left of the screen.
struct Touch {
    static constexpr int MOUSE_ID = -1;

    int id = MOUSE_ID;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    // Since the frame before.
    Vec2 delta;
};

// What the player is doing in this frame. The window, or a test, feeds it events, which take effect together after
// the Input phase. A touch or key that goes down and up between two frames is spread over two, so none is missed, and
// typed text keeps its place among the keys, so that it is seen with the keys that were held as it was typed.
class Input {
public:
    // In the order they began. A touch is listed for the last time in the frame in which it ends.
    static std::span<const Touch> Touches();
    // Where the mouse, or the latest touch, is or was last.
    static Vec2 PointerPosition();
    // Notches turned in this frame; y is positive away from the user.
    static Vec2 ScrollDelta();

    static bool IsKeyHeld(Key key);
    static bool WasKeyPressed(Key key);
    static bool WasKeyReleased(Key key);
    // Pressed, or held long enough for the keyboard to repeat it.
    static bool WasKeyTyped(Key key);
    // The characters typed in this frame, as UTF-8.
    static const std::string& TypedText();

    // Moved for a touch that is not down only moves the pointer.
    static void FeedTouch(int id, TouchPhase phase, Vec2 position);
    // Down again while held is a repeat.
    static void FeedKey(Key key, bool isDown);
    static void FeedScroll(Vec2 notches);
    static void FeedText(std::string_view text);
    // Cancels every touch and releases every key, as when the window loses the focus.
    static void FeedReleaseAll();

    // Off, the interface heeds only the first finger, so nothing pinches. The touches still come in.
    static bool IsMultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

}  // namespace quillby::engine
