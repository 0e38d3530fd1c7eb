#pragma once

#include "game/prelude.h"
#include "game/widgets/tooltip_state.h"

namespace quillby::game {

class ILevelFlow;

// Double tokens' button in the level's HUD, in place of the score while the level's tokens are multiplied; a tap
// explains it with a tooltip drawn above the board.
//
// Tags: "tokenMultiplier" (int64_t).
class DoubleTokenLevelHUDButton : public UIView {
public:
    static void Describe(Fields<DoubleTokenLevelHUDButton>& fields);

    void Fill(const ILevelFlow* levelFlow);
    void Clicked();
    Ref<SceneObject> Tooltip() const { return m_tooltip.Tooltip(); }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void SetVisible(bool visible);

    Ref<SceneObject> m_scoreElement;
    Ref<SceneObject> m_toolTipTemplate;
    Ref<RectTransform> m_toolTipTarget;
    TooltipState m_tooltip;
};

}  // namespace quillby::game
