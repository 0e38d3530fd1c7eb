#pragma once

#include "game/prelude.h"

namespace quillby::game {

// The win streak's badge on the level popups: how far the streak has come.
//
// TODO: it shows the streak's reward level as a number; its ladder, its boosters and the animations of a level gained
// or lost come with the live events.
class WinStreakRewardIcon : public UIView {
public:
    static void Describe(Fields<WinStreakRewardIcon>& fields);

    // Whether the player's win streak event is running.
    bool IsEventActive() const;
    // Since the badge last showed it.
    bool RewardLevelChanged() const;
    Routine AnimateRewardLevelUpdate();
    Routine AnimateRewardLevel();

protected:
    void OnAwake() override;

private:
    int RewardLevel() const;
    Steps CoBounce();

    int m_shownRewardLevel = 0;
};

}  // namespace quillby::game
