#pragma once

#include "tools/panels/panel.h"

namespace quillby::panels {

class FlyingBoosterVisualsTester;
class PlaneVisualsTester;
class SkeletonTester;

// The controls of a visual test bench: each field of its tester as a slider or a box, and each command as a button.
class VisualBenchPanel : public Panel {
public:
    static Ref<VisualBenchPanel> Show(Ref<Behaviour> tester);

private:
    void Draw() override;
    void DrawSkeleton(SkeletonTester& tester);
    void DrawFlyer(FlyingBoosterVisualsTester& tester);
    void DrawPlanes(PlaneVisualsTester& tester);

    Ref<Behaviour> m_tester;
};

}  // namespace quillby::panels
