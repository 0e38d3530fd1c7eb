#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The badge that says by how much an event's tokens are multiplied.
//
// TODO: Every event has the same look; each should show its own token.
class DoubleTokenIcon : public UIView {
public:
    void SetEvent(std::string_view eventType, int multiplier);
};

}  // namespace quillby::game
