#pragma once

#include "game/prelude.h"

namespace quillby::game {

// A live event's badge on the popup of a won level, as the popup plays it: what the win did for the event once the
// popup is up, and gone as the popup goes. The event's badge implements it, so that the popup shows it without
// knowing the event.
class ILevelEndBadge {
public:
    virtual ~ILevelEndBadge() = default;

    // Runs within the popup's appearing; ends at once when the event has nothing to show.
    virtual Steps CoShowLevelResult() = 0;
    virtual void Hide() = 0;
};

}  // namespace quillby::game
