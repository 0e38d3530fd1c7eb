#pragma once

#include <span>

#include "game/prelude.h"

namespace quillby {
struct LevelBasedConsumableBalance;
}

namespace quillby::game {

// A live event's track of personal goals as the banner at a level's end shows it. The event's view implements it, so
// that the banner fills it without knowing the event.
class IPersonalGoalBanner {
public:
    virtual ~IPersonalGoalBanner() = default;

    // Shows the wins before this level, and after the delay grows by those that it brought.
    virtual void SetPersonalGoalViewBannerState(int currentWins, int maxWins, int winsGained,
                                                std::span<const LevelBasedConsumableBalance> goals, float delay) = 0;
};

}  // namespace quillby::game
