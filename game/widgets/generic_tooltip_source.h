#pragma once

#include "game/widgets/tooltip_state.h"

namespace quillby::game {

// Lets a button open a tooltip that needs no code.
class GenericTooltipSource : public Behaviour {
public:
    static void Describe(Fields<GenericTooltipSource>& fields);

    void SpawnTooltip() { m_tooltipState.ShowTooltip(m_tooltipTemplate, m_tooltipContainer); }

private:
    Ref<RectTransform> m_tooltipContainer;
    Ref<SceneObject> m_tooltipTemplate;
    TooltipState m_tooltipState;
};

}  // namespace quillby::game
