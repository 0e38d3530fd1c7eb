#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Holds one tooltip at a time, for three seconds or until the next touch.
class TooltipState : public Object {
public:
    Ref<SceneObject> ShowTooltip(Ref<SceneObject> source, Ref<SceneElement> target);
    void DisposeTooltip();

private:
    void OnTouchBegin(Vec2) { DisposeTooltip(); }

    Ref<SceneObject> m_tooltip;
};

}  // namespace quillby::game
