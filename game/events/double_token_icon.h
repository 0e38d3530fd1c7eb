#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The badge that says by how much an event's tokens are multiplied.
//
// TODO: every event has the same look until the live events bring their own tokens.
class DoubleTokenIcon : public UIView {
public:
    void SetEvent(std::string_view eventType, int multiplier);
};

}  // namespace quillby::game
