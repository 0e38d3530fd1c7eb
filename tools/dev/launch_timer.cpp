#include "tools/dev/launch_timer.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/event_system.h"
#include "game/prelude.h"

namespace quillby::dev {

using namespace engine;

namespace {

double Seconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

// The kernel's record of when this process began, to a hundredth of a second; now where it cannot be read.
double ProcessStart() {
    std::ifstream file("/proc/self/stat");
    std::string line;
    std::getline(file, line);
    // The command's name may hold spaces, so the fields are counted from its closing parenthesis.
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos) return WallSeconds();
    std::istringstream fields(line.substr(end + 2));
    std::string field;
    // The start time is field 22 of the line, and the state after the name is field 3.
    for (int index = 3; index < 22 && fields >> field;) ++index;
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return WallSeconds();
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

struct Watch : Object {
    double started = ProcessStart();

    // After the frame has been drawn and shown; a window that only waits leaves some frames undrawn.
    void Check() {
        if (Window::IsOpen() && Graphics::DrawnFrame() != FrameTime::FrameCount()) return;
        if (!LivePlayButton()) return;
        fmt::print("The play button was live {:.2f} s after the process started, in frame {}\n",
                   WallSeconds() - started, FrameTime::FrameCount());
        std::fflush(stdout);
        OnFrame(FramePhase::EndOfFrame).RemoveAll(this);
        Application::Quit();
    }
};

}  // namespace

double WallSeconds() {
    return Seconds(CLOCK_BOOTTIME);
}

double ThreadSeconds() {
    return Seconds(CLOCK_THREAD_CPUTIME_ID);
}

bool IsPressable(const Ref<SceneObject>& object) {
    if (!object || !EventSystem::IsEnabled()) return false;
    const std::vector<RaycastHit> hits = EventSystem::RaycastAll(EventSystem::ScreenPositionOf(object));
    if (hits.empty() || !hits.front().object->GetTransform()->IsChildOf(object)) return false;
    // A button that is shown but switched off, or held back for a while, takes the touch and does nothing with it.
    const Ref<Selectable> control = hits.front().object->GetComponentInParent<Selectable>();
    return !control || (control->IsActiveAndEnabled() && control->IsInteractable() && !control->IsHeld());
}

Ref<SceneObject> LivePlayButton() {
    Ref<SceneObject> button = SceneObject::Find("PlayButton");
    return IsPressable(button) ? button : nullptr;
}

void LaunchTimer::Start() {
    Watch& watch = Service<Watch>();
    OnFrame(FramePhase::EndOfFrame).Add(&watch, &Watch::Check);
}

}  // namespace quillby::dev
