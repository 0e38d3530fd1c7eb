/*
 * Keeps the screen's size and sleep timeout in one ScreenState service, shared by all the
 * accessors.
 */
#include "engine/platform/screen.h"

#include "engine/application.h"

namespace quillby::engine {
namespace {

struct ScreenState {
    Vec2 size = Screen::REFERENCE_SIZE;
    int sleepTimeout = Screen::SYSTEM_SLEEP_TIMEOUT;
};

}  // namespace

Vec2 Screen::Size() {
    return Service<ScreenState>().size;
}

void Screen::SetSize(int width, int height) {
    // A report of 0 by 0 is kept as 1 by 1, so Aspect never divides by zero.
    Service<ScreenState>().size = {std::max(width, 1), std::max(height, 1)};
}

int Screen::SleepTimeout() {
    return Service<ScreenState>().sleepTimeout;
}

void Screen::SetSleepTimeout(int seconds) {
    Service<ScreenState>().sleepTimeout = seconds;
}

}  // namespace quillby::engine
