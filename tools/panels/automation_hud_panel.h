#pragma once

#include <string>
#include <vector>

#include "tools/panels/panel.h"

namespace quillby::panels {

// What the automation's window shows, read afresh each frame.
struct AutomationHUDState {
    struct Speed {
        int speed = 1;
        bool isSelected = false;
    };
    struct Switch {
        std::string label;
        bool isOn = false;
    };

    std::vector<std::string> configNames;  // "[Select]" first
    int configIndex = 0;
    bool isConfigPickable = true;
    std::string configCaption;  // In place of the picker while it is off.
    std::vector<Speed> speeds;
    std::vector<Switch> switches;
    bool moreVisible = false;
    std::string infoText, pauseText, runTimeText, fpsText, memoryText;
};

// What the automation's window calls; the automation fills it in.
class AutomationHUDControls {
public:
    virtual ~AutomationHUDControls() = default;

    virtual AutomationHUDState HUDState() const = 0;
    virtual void SetSpeed(int index) = 0;
    virtual void ConfigChanged(int index) = 0;
    virtual void SetSwitch(int index, bool isOn) = 0;
    virtual void ToggleMore() = 0;
    virtual void TogglePaused() = 0;
    virtual void Stop() = 0;
    virtual void GrindLevelClicked() = 0;
};

// The automation's window at the left edge of the screen: the configuration to run, the speeds, pause, stop and grind,
// and under "More" its switches and the run's time, frame rate and memory. It shows while its object is active.
class AutomationHUDPanel : public Panel {
public:
    static Ref<AutomationHUDPanel> Open(Ref<AutomationHUDControls> controls, Ref<SceneObject> parent);

    void Draw() override;

private:
    Ref<AutomationHUDControls> m_controls;
};

// Lies invisibly over the whole game while its object is active, below every other window, so that the presses of a
// person do not mix with the automation's.
class AutomationBlockerPanel : public Panel {
public:
    static Ref<AutomationBlockerPanel> Open(Ref<SceneObject> parent);

    void Draw() override;
};

}  // namespace quillby::panels
