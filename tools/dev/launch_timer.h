#pragma once

#include "game/prelude.h"

namespace quillby::dev {

// Watches the first screen until its play button can be pressed: shown, drawn, and the topmost thing under its
// middle. Then it prints how long that took since the process started, and in how many frames, and quits.
class LaunchTimer {
public:
    static void Start();
};

// Seconds on a clock that keeps running while the machine sleeps.
double WallSeconds();
// Seconds of processor time spent by the calling thread.
double ThreadSeconds();
// Whether a press in the middle of the object would reach it: it is shown, the topmost thing there, and not
// switched off.
bool IsPressable(const korvel::Ref<korvel::SceneObject>& object);
// The first screen's play button, once it can be pressed; null before.
korvel::Ref<korvel::SceneObject> LivePlayButton();

}  // namespace quillby::dev
