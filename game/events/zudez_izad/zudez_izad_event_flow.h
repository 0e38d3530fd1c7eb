#pragma once

#include <memory>
#include <vector>

#include "game/common/level_end_reason.h"
#include "game/events/timed_event_flow.h"

namespace quillby::meta {
class ZudezIzadEvent;
}

namespace quillby::game {

class ZudezIzadRewardIcon;

// The league race's part in a level: it counts the level for the race once the player has seen the race's
// introduction, scores its win or its tries, warns once before a give-up that would cost points, and on the map hands
// over to the league's badge. It stays active for a while after a race, so that the results can still be shown.
class ZudezIzadEventFlow final : public TimedEventFlow {
public:
    using TimedEventFlow::TimedEventFlow;

    // Adds a flow when the race is enabled and there is a race to show: the first one joined and not yet rewarded,
    // else the current one, else the one whose result waits, else the last one that ended.
    static void GetEventFlow(std::vector<std::shared_ptr<IEventFlow>>& flows);
    // The event exists, has not been played for points yet, and its introduction has not been shown.
    static bool ShouldShowIntroPopup(const meta::ZudezIzadEvent* event);

    bool IsActive() const override;
    bool ShouldBlockUIFlow() const override;
    Routine TryStartUIFlow(Ref<SceneElement> host) override;
    void InitLevelStartPopup(Ref<ILevelStartPopup> popup) override;
    std::vector<PreGameBooster> GetAdditionalPreGameBoosters() const override { return {}; }
    bool InterruptLeavingLevel(Ref<Popup> popup) override;
    // A lost level degrades the level's donut while tries are left, or, played with double tokens, loses their bonus;
    // and a first try's win that would reach a personal goal is lost with a give-up. Each comes after the win
    // streak's.
    GiveUpCost LevelFailCost(const ILevelFlow* levelFlow) const override;
    GiveUpCost NextWinCost(const ILevelFlow& levelFlow) const override;

    void OnLevelPreStarted() override;
    void OnLevelStarted(ILevelFlow& levelFlow) override;
    void OnLevelCompleted(ILevelFlow& levelFlow, const meta::LevelOutcome& outcome) override;
    void OnLevelFailed(ILevelFlow& levelFlow, const meta::LevelOutcome& outcome) override;

private:
    static constexpr int MOST_TRIES_WORTH_A_WARNING = 2;
    // A level is tried at most this often before its donut is the plainest.
    static constexpr int LAST_TRY = 3;
    static constexpr int GIVE_UP_RANK = 1;

    std::shared_ptr<meta::ZudezIzadEvent> Event() const;
    bool IsEnabled() const;
    static Steps CoTryShowBadge(bool wasActive);
    static Steps CoShowLevelStartBadge(Ref<ZudezIzadRewardIcon> badge, LevelEndReason levelEndReason);
    Steps CoUIFlow();
};

}  // namespace quillby::game
