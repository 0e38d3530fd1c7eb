/*
 * Draws a smoothed frame rate in a corner window; the one open panel is held in a service, so the
 * static calls find it again and can close it.
 */
#include "tools/panels/fps_counter.h"

#include <imgui.h>

#include "engine/scene/frame_time.h"

namespace quillby::panels {
namespace {

struct Counter {
    Ref<FpsCounter> shown;
};

}  // namespace

COMPONENT(FpsCounter);

void FpsCounter::Toggle() {
    Ref<FpsCounter>& shown = Service<Counter>().shown;
    if (shown) {
        shown->Close();
        shown = nullptr;
    } else {
        shown = Open<FpsCounter>("FpsCounter", true);
    }
}

bool FpsCounter::IsShown() {
    return bool(Service<Counter>().shown);
}

void FpsCounter::Draw() {
    const float delta = FrameTime::UnscaledDelta();
    // The first usable frame sets the average outright; later ones count for 5 %: at 60 fps, a 20
    // ms frame gives 57 + 2.5 = 59.5. A zero delta is skipped, as it cannot be divided by.
    if (delta > 0) m_smoothed = m_smoothed == 0 ? 1 / delta : m_smoothed * 0.95f + 0.05f / delta;
    ImGui::SetNextWindowPos({8, 8}, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.5f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing;
    ImGui::Begin("##fps", nullptr, flags);
    ImGui::Text("%.0f fps", m_smoothed);
    ImGui::End();
}

}  // namespace quillby::panels
