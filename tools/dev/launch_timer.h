#pragma once

namespace quillby::dev {

// Watches the first screen until its play button can be pressed: shown, drawn, and the topmost thing under its
// middle. Then it prints how long that took since the process started, and in how many frames, and quits.
class LaunchTimer {
public:
    static void Start();
};

}  // namespace quillby::dev
