#pragma once

#include "base/time.h"

namespace quillby::engine {

// The one source of frame, real and wall time, in seconds. With a fixed step (ApplicationOptions) all of them move
// by exactly that step each frame and stand still in between.
class FrameTime {
public:
    // The length of this frame: scaled, and at most a third of a second after a stall.
    static float Delta();
    static float UnscaledDelta();
    // Since the application began, as of the start of this frame.
    static double Now();
    static double UnscaledNow();
    static double SinceSceneLoad();
    // Since the application began, as of this call.
    static double Realtime();
    // 0 before the first frame.
    static int FrameCount();

    static float Scale();
    static void SetScale(float scale);
    static bool IsFixedStep();
    // The most frames a second that the window shows while it is paced (Window::SetPaced); 0 leaves that to the
    // display.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static DateTime UtcNow();
    static const IClock& WallClock();
    // Moves the wall clock alone, as when the device has slept or its user has set the date.
    static void ShiftWallClock(TimeSpan by);
};

}  // namespace quillby::engine
