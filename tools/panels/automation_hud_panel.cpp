/*
 * Draws the automation's window with Dear ImGui, and an invisible window that catches presses
 * meant for the game. The first takes one copy of the state from AutomationHUDControls per frame,
 * draws from it and reports clicks straight back, so the effect of a click shows in the next
 * frame's copy. Both panels are opened through OpenUnder, which gives each its own scene object
 * under the parent.
 */
#include "tools/panels/automation_hud_panel.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace quillby::panels {
namespace {

// Returns null if the component could not be added or is not enabled, and destroys the new object
// then, so that no empty host stays under the parent. Callers have to check the result.
template <class T>
Ref<T> OpenUnder(std::string name, Ref<SceneObject> parent) {
    const Ref<SceneObject> host = SceneObject::Create(std::move(name), parent);
    const Ref<T> panel = host->AddComponent<T>();
    if (panel && panel->IsEnabled()) return panel;
    Destroy(host);
    return nullptr;
}

// An empty text takes up no line. The text is drawn as it is, so a percent sign in it is not read
// as a format.
void Line(const std::string& text) {
    if (!text.empty()) ImGui::TextUnformatted(text.c_str());
}

}  // namespace

COMPONENT(AutomationHUDPanel);
COMPONENT(AutomationBlockerPanel);

Ref<AutomationHUDPanel> AutomationHUDPanel::Open(Ref<AutomationHUDControls> controls, Ref<SceneObject> parent) {
    const Ref<AutomationHUDPanel> panel = OpenUnder<AutomationHUDPanel>("TobbinAutomationHUDWindow", parent);
    if (panel) panel->m_controls = controls;
    return panel;
}

void AutomationHUDPanel::Draw() {
    // Without controls there is no state to show and nothing to call.
    if (!m_controls) return;
    const AutomationHUDState state = m_controls->HUDState();
    const ImGuiIO& io = ImGui::GetIO();
    // At the left edge, clear of the top bar's counters and of the level's objectives.
    ImGui::SetNextWindowPos({8, io.DisplaySize.y * 0.22f}, ImGuiCond_Appearing);
    // Applies to the next Begin only, like the position above.
    ImGui::SetNextWindowBgAlpha(0.75f);
    // The part after "##" is not shown but counts for the window's identity, so two panels do not
    // draw into one window.
    const std::string id = fmt::format("Tobbin##{}", static_cast<const void*>(this));
    ImGui::Begin(id.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing);

    ImGui::SetNextItemWidth(170);
    if (state.isConfigPickable) {
        // Keeps the preview inside the list: with 3 names, an index of 7 shows the last one. An
        // empty list gives 0, and the next line then avoids reading any name.
        const int shown = std::clamp(state.configIndex, 0, std::max(0, static_cast<int>(state.configNames.size()) - 1));
        const char* preview = state.configNames.empty() ? "" : state.configNames[shown].c_str();
        if (ImGui::BeginCombo("##config", preview)) {
            for (int i = 0; i < static_cast<int>(state.configNames.size()); ++i) {
                // Compares with the index as reported, so one outside the list marks no entry.
                if (ImGui::Selectable(state.configNames[i].c_str(), i == state.configIndex)) {
                    m_controls->ConfigChanged(i);
                }
            }
            ImGui::EndCombo();
        }
    } else {
        Line(state.configCaption);
    }
    Line(state.infoText);

    for (int i = 0; i < static_cast<int>(state.speeds.size()); ++i) {
        if (i > 0) ImGui::SameLine();
        const AutomationHUDState::Speed& speed = state.speeds[i];
        // Push and pop must balance. Both test the copied state, which SetSpeed in between cannot
        // change.
        if (speed.isSelected) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        // The index after "##" keeps the buttons apart even if two have the same speed. SetSpeed
        // gets that index, not the speed.
        const std::string label = fmt::format("x{}##speed{}", speed.speed, i);
        if (ImGui::SmallButton(label.c_str())) m_controls->SetSpeed(i);
        if (speed.isSelected) ImGui::PopStyleColor();
    }

    if (ImGui::Button(state.pauseText.empty() ? "Pause" : state.pauseText.c_str())) m_controls->TogglePaused();
    ImGui::SameLine();
    if (ImGui::Button("Stop")) m_controls->Stop();
    ImGui::SameLine();
    if (ImGui::Button("Grind")) m_controls->GrindLevelClicked();
    ImGui::SameLine();
    if (ImGui::Button(state.moreVisible ? "Less" : "More")) m_controls->ToggleMore();

    // Still the value from before a click on the button above, so the section opens or closes one
    // frame later.
    if (state.moreVisible) {
        ImGui::Separator();
        for (int i = 0; i < static_cast<int>(state.switches.size()); ++i) {
            // The checkbox changes this copy only. Whether the switch really turned is seen in the
            // next frame's state.
            bool isOn = state.switches[i].isOn;
            if (ImGui::Checkbox(state.switches[i].label.c_str(), &isOn)) m_controls->SetSwitch(i, isOn);
        }
        ImGui::Separator();
        Line(state.runTimeText);
        Line(state.fpsText);
        Line(state.memoryText);
    }
    ImGui::End();
}

Ref<AutomationBlockerPanel> AutomationBlockerPanel::Open(Ref<SceneObject> parent) {
    return OpenUnder<AutomationBlockerPanel>("TobbinAutomationBlocker", parent);
}

// Covers the display anew each frame and so follows a change of its size. Without a background it
// is invisible, yet it still takes the mouse, since no flag turns input off.
void AutomationBlockerPanel::Draw() {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos({0, 0}, ImGuiCond_Always);
    ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
    // A press would normally raise the window, which NoBringToFrontOnFocus prevents.
    // NoSavedSettings keeps its name, which contains an address, out of the settings file.
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    const std::string id = fmt::format("##blocker{}", static_cast<const void*>(this));
    ImGui::Begin(id.c_str(), nullptr, flags);
    // Made after the developer's buttons and the other windows, it would otherwise lie over them.
    ImGui::BringWindowToDisplayBack(ImGui::GetCurrentWindow());
    ImGui::End();
}

}  // namespace quillby::panels
