#pragma once

#include "game/prelude.h"

namespace quillby::game {

// A quest's hotspot as the map's top bar pays stars into it. The story's `QuestHotspot` fills it.
class IStarPaidHotspot {
public:
    virtual ~IStarPaidHotspot() = default;

    // Where the stars land; null while there is nowhere to land.
    virtual Ref<RectTransform> StarTweenTarget() const = 0;
    // Shows the stars paid; none when there is nothing to show.
    virtual Routine AnimateStarsPaid(int stars) = 0;
};

// What the map's top bar opens of the star system. Defined beside the story's star system views, in
// `story/star_system_views.cpp`.
namespace StarSystem {

// The popup that tells how stars open quests.
void ShowInfoPopup();

}  // namespace StarSystem

}  // namespace quillby::game
