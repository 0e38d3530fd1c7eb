#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Fades a popup's close button out, and out of reach, while another popup stands above that popup, so that a stack of
// popups shows one way out: the top one's. A tooltip above leaves it alone.
class HideUnderOtherPopups : public Behaviour {
public:
    bool IsHidden() const;

protected:
    void OnAwake() override;
    void OnEnabled() override;

private:
    void Refresh();

    Ref<CanvasGroup> m_group;
};

}  // namespace quillby::game
