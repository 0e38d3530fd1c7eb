/*
 * Shows the streak's reward level as a number and bounces when asked to. The level last put on the
 * badge is kept in m_shownRewardLevel, and a change is found by comparing it with the event's
 * present level.
 */
#include "game/events/win_streak_reward_icon.h"

#include "game/backend/player.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

namespace {

std::shared_ptr<meta::WinStreakEvent> RunningEvent() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame) return nullptr;
    auto event = metaGame->GetWinStreakEvent();
    // An event that is not running, or not active at the player's current level, counts as no
    // event.
    return event && event->IsRunning() && event->IsActive(metaGame->CurrentLevelNumber()) ? event : nullptr;
}

}  // namespace

COMPONENT(WinStreakRewardIcon);

void WinStreakRewardIcon::Describe(Fields<WinStreakRewardIcon>& fields) {
    fields.Base<UIView>();
}

void WinStreakRewardIcon::OnAwake() {
    UIView::OnAwake();
    m_shownRewardLevel = RewardLevel();
    SetActive(IsEventActive());
    SetTagContent("rewardLevel", static_cast<int64_t>(m_shownRewardLevel));
}

bool WinStreakRewardIcon::IsEventActive() const {
    return RunningEvent() != nullptr;
}

bool WinStreakRewardIcon::RewardLevelChanged() const {
    // An event that stops counts as a change too: with 2 shown, RewardLevel() drops to 0 and the
    // two differ.
    return RewardLevel() != m_shownRewardLevel;
}

Routine WinStreakRewardIcon::AnimateRewardLevelUpdate() {
    // Stored before the bounce starts, so RewardLevelChanged() is false again at once.
    m_shownRewardLevel = RewardLevel();
    SetTagContent("rewardLevel", static_cast<int64_t>(m_shownRewardLevel));
    return RunRoutine(this, CoBounce());
}

Routine WinStreakRewardIcon::AnimateRewardLevel() {
    return RunRoutine(this, CoBounce());
}

Steps WinStreakRewardIcon::CoBounce() {
    co_yield Co::Wait(Tween::Scale(this, 1.15f, 0.12f).Ease(Ease::OutQuad).PingPong(2));
}

int WinStreakRewardIcon::RewardLevel() const {
    const auto event = RunningEvent();
    return event ? event->RewardLevel() : 0;
}

}  // namespace quillby::game
