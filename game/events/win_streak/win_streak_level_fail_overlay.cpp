/*
 * Shows the reward level at risk beside the one a loss would leave, read afresh from the event
 * each time the overlay is enabled. OnStart arms m_waitsForHost and hides the overlay, and only an
 * enabling after that fills the two rewards.
 */
#include "game/events/win_streak/win_streak_level_fail_overlay.h"

#include <algorithm>

#include "game/backend/player.h"
#include "game/events/win_streak/win_streak_reward.h"
#include "shared/meta/events/win_streak_event.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

COMPONENT(WinStreakLevelFailOverlay);

void WinStreakLevelFailOverlay::Describe(Fields<WinStreakLevelFailOverlay>& fields) {
    fields.Base<UIView>();
    FIELD(m_currentReward);
    FIELD(m_regressedReward);
}

// Hidden from the first frame, but only once its popup has found the tag that shows it.
void WinStreakLevelFailOverlay::OnStart() {
    UIView::OnStart();
    m_waitsForHost = true;
    SetActive(false);
}

void WinStreakLevelFailOverlay::OnEnabled() {
    UIView::OnEnabled();
    // Skips an enabling that comes before OnStart, when no host has asked for the overlay yet.
    if (!m_waitsForHost) return;
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const auto event = metaGame ? metaGame->GetWinStreakEvent() : nullptr;
    if (!event) {
        SetActive(false);
        return;
    }
    using Status = WinStreakReward::Status;
    if (m_currentReward) m_currentReward->SetRewardLevel(event, event->RewardLevel(), Status::Current);
    // Level 3 is set beside 2. At level 0 both show 0, as ByLevel has no sprite for -1.
    if (m_regressedReward)
        m_regressedReward->SetRewardLevel(event, std::max(event->RewardLevel() - 1, 0), Status::Current);
}

}  // namespace quillby::game
