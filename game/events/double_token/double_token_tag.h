#pragma once

#include <memory>
#include <vector>

#include "game/prelude.h"
#include "game/widgets/tooltip_state.h"

namespace quillby::meta {
class DoubleTokenEvent;
}

namespace quillby::game {

class DoubleTokenIcon;
class ILevelFlow;

// Double tokens' tag on the level start popup and in the level: a token for each event whose tokens the level
// multiplies. On the first level start popup of each double-token event its tooltip explains it, once the popup is up.
// It hides when the level carries no multiplier or double tokens have ended since.
//
// Tags: "interactable" (bool).
class DoubleTokenTag : public UIView {
public:
    static void Describe(Fields<DoubleTokenTag>& fields);

    // Fills the tag for a level; `popup` is the level start popup that holds it, if any.
    void Fill(const ILevelFlow* levelFlow, Ref<Popup> popup);
    void Clicked();
    Ref<SceneObject> Tooltip() const { return m_tooltip.Tooltip(); }
    const std::vector<Ref<DoubleTokenIcon>>& Icons() const { return m_icons; }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    Steps CoShowTooltipOnceUp(Ref<Popup> popup);

    Ref<RectTransform> m_iconContainer;
    Ref<DoubleTokenIcon> m_iconTemplate;
    Ref<SceneObject> m_toolTipTemplate;
    Ref<RectTransform> m_toolTipTarget;
    std::shared_ptr<meta::DoubleTokenEvent> m_doubleTokenEvent;
    std::vector<Ref<DoubleTokenIcon>> m_icons;
    TooltipState m_tooltip;
};

}  // namespace quillby::game
