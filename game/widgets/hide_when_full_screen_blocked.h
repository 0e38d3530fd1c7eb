#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Switches its object off for as long as a cutscene covers the screen.
class HideWhenFullScreenBlocked : public Behaviour {
protected:
    void OnAwake() override;

private:
    void Hide();
    void Restore() { SetActive(m_wasActive); }

    bool m_wasActive = false;
};

}  // namespace quillby::game
