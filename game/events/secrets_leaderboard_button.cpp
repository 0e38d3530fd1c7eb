/*
 * Holds the token amount of a level's result and puts up the button's tooltips through one shared
 * helper, m_tooltip. Both tooltip methods end in that helper, and OnDestroyed disposes of it.
 */
#include "game/events/secrets_leaderboard_button.h"

#include "engine/ui/text.h"
#include "game/events/zudez_izad_reward_icon.h"

namespace quillby::game {

COMPONENT(SecretsLeaderboardButton);

void SecretsLeaderboardButton::Describe(Fields<SecretsLeaderboardButton>& fields) {
    fields.Base<UIView>();
    FIELD(m_tweenTarget);
    FIELD(m_tokenText);
    FIELD(m_toolTipTemplate);
    FIELD(m_newWeekToolTipTemplate);
    FIELD(m_toolTipTarget);
    METHOD(OnClicked);
}

void SecretsLeaderboardButton::SetLevelResultTokens(int64_t amount) {
    m_levelResultTokens = amount;
}
// Sets the amount to zero instead of subtracting from it, so a repeated call changes nothing.
void SecretsLeaderboardButton::UnlockValue() {
    m_levelResultTokens = 0;
}
void SecretsLeaderboardButton::OnClicked() {}
Ref<SceneObject> SecretsLeaderboardButton::ShowTooltip(Ref<SceneObject> tooltipTemplate, Ref<SceneElement> target) {
    return m_tooltip.ShowTooltip(tooltipTemplate, target);
}
// Takes the same path as a caller's own tooltip, with the template and target that Describe
// exposes.
Ref<SceneObject> SecretsLeaderboardButton::ShowNewWeekTooltip() {
    return ShowTooltip(m_newWeekToolTipTemplate, m_toolTipTarget);
}
Steps SecretsLeaderboardButton::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots>) {
    co_return;
}
void SecretsLeaderboardButton::OnAwake() {
    UIView::OnAwake();
}
void SecretsLeaderboardButton::OnStart() {
    UIView::OnStart();
}
void SecretsLeaderboardButton::OnDestroyed() {
    // Ends a tooltip that is still up, so that it does not outlast the button it points at.
    m_tooltip.DisposeTooltip();
}
int64_t SecretsLeaderboardButton::GetTokenCount(bool) const {
    return 0;
}
void SecretsLeaderboardButton::UpdateState() {}
Ref<ZudezIzadRewardIcon> SecretsLeaderboardButton::RewardIcon() const {
    return nullptr;
}
void SecretsLeaderboardButton::ReleaseRewardIcon() {}
Steps SecretsLeaderboardButton::CoShowRewardBox() {
    co_return;
}

}  // namespace quillby::game
