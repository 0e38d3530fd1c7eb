#pragma once

#include <memory>
#include <vector>

#include "game/events/timed_event_flow.h"

namespace quillby::meta {
class WinStreakEvent;
}

namespace quillby::game {

// The win streak's part in a level: its free boosters at the start, its count of wins and losses, the warning before a
// give-up that would cost a reward level, and its introduction on the map, which joins the player.
class WinStreakEventFlow final : public TimedEventFlow {
public:
    using TimedEventFlow::TimedEventFlow;

    // Adds a flow when the meta-game has a win streak.
    static void GetEventFlow(std::vector<std::shared_ptr<IEventFlow>>& flows);

    bool IsActive() const override;
    bool ShouldBlockUIFlow() const override;
    Routine TryStartUIFlow(Ref<SceneElement> host) override;
    void InitLevelStartPopup(Ref<ILevelStartPopup> popup) override;
    std::vector<PreGameBooster> GetAdditionalPreGameBoosters() const override;
    bool InterruptLeavingLevel(Ref<Popup> popup) override;
    // A streak that holds a reward level falls back with a lost level; and a win that would reach the next reward
    // level is lost with a give-up. Either comes before what any other event would lose.
    GiveUpCost LevelFailCost(const ILevelFlow* levelFlow) const override;
    GiveUpCost NextWinCost(const ILevelFlow& levelFlow) const override;

    void OnLevelPreStarted() override {}
    void OnLevelStarted(ILevelFlow& levelFlow) override;
    void OnLevelCompleted(ILevelFlow& levelFlow, const meta::LevelOutcome& outcome) override;
    void OnLevelFailed(ILevelFlow& levelFlow, const meta::LevelOutcome& outcome) override;

private:
    static constexpr int GIVE_UP_RANK = 2;

    std::shared_ptr<meta::WinStreakEvent> Event() const;
    static Steps CoTryShowBadge();
    // Runs on the host, which may outlive the flow: the level flows are built anew while it waits.
    static Steps CoShowIntroduction(Ref<meta::MetaGame> metaGame);
};

}  // namespace quillby::game
