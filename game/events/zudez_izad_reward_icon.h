#pragma once

#include "game/level/level_end_reason.h"
#include "game/prelude.h"

namespace quillby::game {

// The league's badge in the level start popup: what the next win is worth in the league.
//
// TODO: it shows only the league's name; the points at stake, their animation after a level and the tap that opens
// the league come with the live events.
class ZudezIzadRewardIcon : public UIView {
public:
    // None when there is nothing to animate.
    Routine ShowIcon(LevelEndReason levelEndReason, bool wasActiveAtLevelStart);
    void AllowActions() { m_actionsAllowed = true; }
    bool ActionsAllowed() const { return m_actionsAllowed; }

private:
    bool m_actionsAllowed = false;
};

}  // namespace quillby::game
