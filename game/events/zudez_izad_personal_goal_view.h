#pragma once

#include "game/prelude.h"
#include "shared/config/economy/economy_configuration.h"

namespace quillby::engine {
class Image;
}  // namespace quillby::engine

namespace quillby::game {

// The track of a league player's wins at the first try.
//
// TODO: it is only a bar; the reward boxes along it, and its form for the league's popup, come with the live events.
class ZudezIzadPersonalGoalView : public Behaviour {
public:
    static void Describe(Fields<ZudezIzadPersonalGoalView>& fields);

    // Shows the wins before this level, and after the delay grows by those that it brought.
    void SetPersonalGoalViewBannerState(int currentWins, int maxWins, int winsGained,
                                        std::span<const LevelBasedConsumableBalance> goals, float delay);
    // Hands out the goals reached since the last claim, `claimableRewardsCount` of them, from their boxes. None when
    // every goal has been claimed.
    Routine SetPersonalGoalViewPopupState(int currentWins, int maxWins,
                                          std::span<const LevelBasedConsumableBalance> goals,
                                          int claimableRewardsCount);

private:
    Ref<Image> m_progressFiller;
};

}  // namespace quillby::game
