#pragma once

#include "game/prelude.h"

namespace quillby::game {

// A live event's reward as the overlays of a give-up show it, read from the event's own state: the reward that the
// player holds now, the one that a lost level leaves, or the one that the next win reaches. The event's view implements
// it, so that the level's popups show what is at stake without knowing the event.
class IGiveUpStake {
public:
    enum class Stake { Held, AfterLoss, NextWin };

    virtual ~IGiveUpStake() = default;

    // Shows the reward at `stake`; false, with nothing changed, when the event has none to show.
    virtual bool ShowStake(Stake stake) = 0;
};

}  // namespace quillby::game
