#pragma once

#include <memory>
#include <vector>

#include "game/events/win_streak/win_streak_badge.h"
#include "game/widgets/level_end_badge.h"

namespace quillby::game {

// The win streak's badge on the level-completed popup and on the map. It stays hidden until its host shows it: it
// pops in with the player's reward level, or, after the win that completed a level, plays the level gained.
class WinStreakRewardIcon : public WinStreakBadge, public ILevelEndBadge {
public:
    static void Describe(Fields<WinStreakRewardIcon>& fields);

    // The player has joined a win streak.
    bool IsWinStreakActive() const;
    // The last win completed a reward level.
    bool IsRewardLevelUpdated() const;
    // Each of these is none without an event to show.
    Routine ShowRewardLevel();
    Routine ShowRewardLevelUpdate();
    Routine TryShowRewardLevelStatus(bool showAnyways);
    // On the won level's popup: a moment after it is up, the level gained, or else the player's reward level.
    Steps CoShowLevelResult() override;
    void Hide() override;

protected:
    void OnAwake() override;

private:
    Steps CoShowRewardLevel(std::shared_ptr<meta::WinStreakEvent> event, int rewardLevel);
    Steps CoShowRewardLevelProgress(std::shared_ptr<meta::WinStreakEvent> event, int prevLevel, int nextLevel);
    Routine StartLevelUp(const std::shared_ptr<meta::WinStreakEvent>& event);

    std::vector<Ref<SceneObject>> m_particleFx;
    Routine m_animCo;
};

}  // namespace quillby::game
