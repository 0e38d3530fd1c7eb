/*
 * Mirrors the win-streak event on a badge. OnStart fills in the reward level and begins the
 * updates; each update then refreshes the time left, or ends the updates and shrinks the badge
 * once the event is over. The event is asked for anew on every use and not held, so one that is
 * withdrawn shows up as null.
 */
#include "game/events/win_streak/win_streak_badge.h"

#include "game/backend/player.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/events/win_streak/win_streak_event_popup.h"
#include "game/events/win_streak/win_streak_reward.h"
#include "game/widgets/basic_button.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(WinStreakBadge);

void WinStreakBadge::Describe(Fields<WinStreakBadge>& fields) {
    fields.Base<UIView>();
    FIELD(m_reward);
    FIELD(m_timerNode);
    FIELD(m_button);
    FIELD(m_autoShowRewardLevel);
    METHOD(OnClick);
}

std::shared_ptr<meta::WinStreakEvent> WinStreakBadge::Event() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    return metaGame ? metaGame->GetWinStreakEvent() : nullptr;
}

void WinStreakBadge::OnStart() {
    UIView::OnStart();
    // While screenshots run, neither the player's level nor the countdown starts, so the badge
    // keeps what is set from outside.
    if (LocalizationScreenshots::IsRunning()) return;
    if (m_autoShowRewardLevel) SetRewardLevel();
    // Clears a registration that may already be there, so that the next line leaves just one.
    UnregisterUpdate();
    RegisterUpdate();
}

// With m_autoShowRewardLevel off, the level is left to callers of the overload below. Without an
// event the reward keeps what it last showed.
void WinStreakBadge::SetRewardLevel() {
    if (!m_reward || !m_autoShowRewardLevel) return;
    if (const auto event = Event()) SetRewardLevel(event, event->RewardLevel());
}

void WinStreakBadge::SetRewardLevel(const std::shared_ptr<meta::WinStreakEvent>& winStreakEvent, int rewardLevel) {
    if (m_reward) m_reward->SetRewardLevel(winStreakEvent, rewardLevel, WinStreakReward::Status::Current);
}

void WinStreakBadge::OnUpdate() {
    const auto event = Event();
    if (!event || event->IsEnded()) {
        // Has to come with the hiding: if updates went on, every frame after the end would start
        // another shrink.
        UnregisterUpdate();
        RunRoutine(this, CoHide());
        return;
    }
    // The button and the timer are switched on only once a running event is found, and tested
    // first so that a frame with nothing to change skips the setters.
    if (m_button && !m_button->IsActiveAndEnabled()) m_button->SetEnabled(true);
    if (m_timerNode && !m_timerNode->IsActiveSelf()) m_timerNode->SetActive(true);
    SetTagContent(EVENT_TIMER, TimeSpan::FromSeconds(event->GetSecondsLeft()));
}

Steps WinStreakBadge::CoHide() {
    co_yield Co::Wait(Tween::Scale(this, 0, 0.3f).Ease(Ease::InBack));
}

void WinStreakBadge::OnClick() {
    // Asks only whether there is an event. If it has already ended, the popup closes itself on its
    // update.
    if (Event()) PopupHost::Show<WinStreakEventPopup>();
}

}  // namespace quillby::game
