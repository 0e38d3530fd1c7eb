#pragma once

#include "tools/panels/panel.h"

namespace quillby::panels {

// Frames a second, in a corner, across scenes; one for the whole game.
class FpsCounter : public Panel {
public:
    // Shows one when there is none, else takes it away.
    static void Toggle();
    static bool IsShown();

private:
    void Draw() override;

    float m_smoothed = 0;
};

}  // namespace quillby::panels
