/*
 * Shows controls for whichever visual tester the panel was opened with. Draw finds the tester's
 * type and calls the matching section, whose sliders write straight into the tester's fields.
 * Skeleton changes rebuild at once, while the flyer and the planes have buttons that call the
 * tester's methods.
 */
#include "tools/panels/benches/visual_bench_panel.h"

#include <imgui.h>

#include "tools/panels/benches/visual_test_benches.h"

namespace quillby::panels {
namespace {

constexpr int MAX_COPIES_A_SIDE = 20;
constexpr float MAX_SECONDS = 3;
constexpr TileType COMBOS[] = {TileType::None, TileType::BoosterBomb, TileType::BoosterLineCleanerHorizontal,
                               TileType::BoosterLineCleanerVertical};

}  // namespace

COMPONENT(VisualBenchPanel);

// Gives null when the panel could not be opened, so callers need to check.
Ref<VisualBenchPanel> VisualBenchPanel::Show(Ref<Behaviour> tester) {
    const Ref<VisualBenchPanel> panel = Open<VisualBenchPanel>("VisualBenchPanel", true);
    if (panel) panel->m_tester = tester;
    return panel;
}

void VisualBenchPanel::Draw() {
    // Tested each frame, so the panel closes itself once it has no tester left.
    if (!m_tester) return Close();
    ImGui::SetNextWindowPos({8, 8}, ImGuiCond_Appearing);
    ImGui::Begin("Visual test bench", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    // Each cast gives null for a tester of another type, which skips that section.
    if (const auto skeleton = m_tester.As<SkeletonTester>()) DrawSkeleton(*skeleton);
    if (const auto flyer = m_tester.As<FlyingBoosterVisualsTester>()) DrawFlyer(*flyer);
    if (const auto planes = m_tester.As<PlaneVisualsTester>()) DrawPlanes(*planes);
    ImGui::End();
}

void VisualBenchPanel::DrawSkeleton(SkeletonTester& tester) {
    // Holds for the next item only and is therefore repeated before each slider.
    ImGui::SetNextItemWidth(200);
    bool changed = ImGui::SliderInt("Rows", &tester.m_rows, 0, MAX_COPIES_A_SIDE);
    ImGui::SetNextItemWidth(200);
    // `|=` draws the slider in any case. With `||`, a change to the rows would skip the later
    // sliders for that frame.
    changed |= ImGui::SliderInt("Columns", &tester.m_columns, 0, MAX_COPIES_A_SIDE);
    ImGui::SetNextItemWidth(200);
    changed |= ImGui::SliderFloat("Offset", &tester.m_offset, 0.2f, 3);
    // Only after a change, not in each frame. The count below is read afterwards and is up to date
    // at once.
    if (changed) tester.Rebuild();
    ImGui::Text("%d copies", int(tester.Instances().size()));
}

void VisualBenchPanel::DrawFlyer(FlyingBoosterVisualsTester& tester) {
    ImGui::SetNextItemWidth(200);
    ImGui::SliderFloat("Direction x", &tester.flyDirection.x, -1, 1);
    ImGui::SetNextItemWidth(200);
    ImGui::SliderFloat("Direction y", &tester.flyDirection.y, -1, 1);
    ImGui::SetNextItemWidth(200);
    // ImGui needs a terminated string, so the name is copied into a temporary that lives until the
    // call returns.
    if (ImGui::BeginCombo("Combo", std::string(NameOf(tester.boosterComboType)).c_str())) {
        for (const TileType combo : COMBOS) {
            // If the tester holds a type that is not in COMBOS, the preview still names it, but no
            // entry is marked.
            if (ImGui::Selectable(std::string(NameOf(combo)).c_str(), combo == tester.boosterComboType)) {
                tester.boosterComboType = combo;
            }
        }
        ImGui::EndCombo();
    }
    if (ImGui::Button("Land and launch again")) tester.Reset();
}

// The sliders and boxes only store values; a test is started by one of the four buttons.
void VisualBenchPanel::DrawPlanes(PlaneVisualsTester& tester) {
    ImGui::SetNextItemWidth(200);
    ImGui::SliderFloat("Idle", &tester.idleDuration, 0, MAX_SECONDS, "%.2f s");
    ImGui::SetNextItemWidth(200);
    ImGui::SliderFloat("Until landing", &tester.durationUntilLanding, 0, MAX_SECONDS, "%.2f s");
    ImGui::SetNextItemWidth(200);
    ImGui::SliderFloat("Path step", &tester.stepDuration, 0, MAX_SECONDS, "%.2f s");
    ImGui::SetNextItemWidth(200);
    // The range ends at the number of TARGETS and starts at 1, so the slider offers no run without
    // planes.
    ImGui::SliderInt("Planes", &tester.nPlanes, 1, int(PlaneVisualsTester::TARGETS.size()));
    // The two boxes are independent of each other, and both can be ticked.
    ImGui::Checkbox("Bomb combo", &tester.bombCombo);
    ImGui::SameLine();
    ImGui::Checkbox("Line-cleaner combo", &tester.lcCombo);
    if (ImGui::Button("One plane")) tester.TestPlane1();
    ImGui::SameLine();
    if (ImGui::Button("Three planes")) tester.TestPlane2();
    ImGui::SameLine();
    if (ImGui::Button("N planes")) tester.TestPlaneN();
    ImGui::SameLine();
    if (ImGui::Button("Curved path")) tester.TestPlaneCurved();
}

}  // namespace quillby::panels
