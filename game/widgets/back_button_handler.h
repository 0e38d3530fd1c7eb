#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Lets the back key press the button on its object, unless another popup lies above it.
class BackButtonHandler : public Behaviour {
public:
    static void Describe(Fields<BackButtonHandler>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool OnBackButton();

    bool m_validatePopup = true;
};

}  // namespace quillby::game
