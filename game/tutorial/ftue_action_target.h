#pragma once

#include "game/prelude.h"
#include "shared/config/client/tutorial.h"

namespace quillby::game {

// Names what its button does, so that a tutorial can point at it, and shuts the button while another action is forced.
class FTUEActionTarget : public Behaviour {
public:
    static void Describe(Fields<FTUEActionTarget>& fields);

    UIAction Action() const { return m_action; }
    void SetAction(UIAction action);
    bool IsClickAction() const { return m_isClickAction; }
    Vec2 IndicationOffset() const { return m_indicationOffset; }
    bool FlipIndication() const { return m_flipIndication; }

    void Click();
    // Whether a tap on it would reach its button. Throws for a click action that has none.
    bool IsClickable();
    void UpdateInteractability();

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    void FindButton();

    UIAction m_action = UIAction::None;
    bool m_isClickAction = true;
    Vec2 m_indicationOffset;
    bool m_flipIndication = false;
    Ref<Button> m_button;
    Ref<CanvasGroup> m_buttonGroup;
};

}  // namespace quillby::game
