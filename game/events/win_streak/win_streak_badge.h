#pragma once

#include <memory>

#include "game/prelude.h"

namespace quillby::meta {
class WinStreakEvent;
}

namespace quillby::game {

class BasicButton;
class WinStreakReward;

// The win streak's badge: the reward level that the streak has reached, with the time the event has left. A tap opens
// the event's popup; the badge shrinks away by itself once the event is over.
//
// Tags: "eventTimer" (TimeSpan).
class WinStreakBadge : public UIView {
public:
    static constexpr char EVENT_TIMER[] = "eventTimer";

    static void Describe(Fields<WinStreakBadge>& fields);

    // The player's own reward level, when the badge shows it by itself.
    void SetRewardLevel();
    void SetRewardLevel(const std::shared_ptr<meta::WinStreakEvent>& winStreakEvent, int rewardLevel);
    void OnClick();
    Steps CoHide();

protected:
    void OnStart() override;
    void OnUpdate() override;

    // The running event, or null.
    static std::shared_ptr<meta::WinStreakEvent> Event();

    Ref<WinStreakReward> m_reward;
    Ref<SceneObject> m_timerNode;
    Ref<BasicButton> m_button;
    bool m_autoShowRewardLevel = true;
};

}  // namespace quillby::game
