#pragma once

#include "engine/math.h"

namespace quillby::engine {

// The surface that the game is drawn on, in pixels: the window's, or the reference size while there is none.
class Screen {
public:
    // What the interface is designed for. Other shapes of screen add room in one direction.
    static constexpr Vec2 REFERENCE_SIZE{1334, 750};

    static Vec2 Size();
    static int Width() { return int(Size().x); }
    static int Height() { return int(Size().y); }
    static float Aspect() { return Size().x / Size().y; }
    // A desktop has no notches.
    static Rect SafeArea() { return Rect::FromMinMax({}, Size()); }

    // What the window or a test reports.
    static void SetSize(int width, int height);

    // Seconds without a touch after which the device may dim and lock its screen; SYSTEM_SLEEP_TIMEOUT leaves that to
    // the device's own setting. A desktop holds the setting and leaves its screen saver to the user.
    static constexpr int SYSTEM_SLEEP_TIMEOUT = -2;
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);
};

}  // namespace quillby::engine
