/*
 * Registers the view as a component, exposes its tunable fields and click methods by name, and
 * keeps the level flow that Init hands over. The links to scene elements are grouped in
 * ObjectLinks, which describes its own fields and which the view lists as a single field.
 */
#include "game/events/secrets_event_view.h"

#include "engine/ui/controls/button.h"
#include "game/content/localization/localized_text.h"
#include "game/events/leaderboard_view.h"
#include "game/popups/reward_item_view.h"

namespace quillby::game {

COMPONENT(SecretsEventView);

void SecretsEventView::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(leaderboardView);
    FIELD(rankButton);
    FIELD(playButton);
    FIELD(profileButton);
    FIELD(timerBar);
    FIELD(rankLock);
    FIELD(countdown);
}

void SecretsEventView::Describe(Fields<SecretsEventView>& fields) {
    fields.Base<UIView>();
    FIELD(m_objectLinks);
    FIELD(m_delayBeforeRewards);
    FIELD(m_rewardCallbackDelay);
    FIELD(m_rewardItemViewTemplate);
    METHOD(OnPlayClicked);
    METHOD(OnRankingClicked);
    METHOD(OnProfileClicked);
    METHOD(CheatCompleteKeyQuest);
}

void SecretsEventView::OnAwake() {
    UIView::OnAwake();
}
void SecretsEventView::OnDestroyed() {}
// Replaces whatever flow an earlier call left here. The second argument has no influence on the
// result.
void SecretsEventView::Init(std::shared_ptr<SecretsLeaderboardLevelFlow> levelFlow, bool /*giveLevelRewards*/) {
    m_levelFlow = std::move(levelFlow);
}
void SecretsEventView::OnPlayClicked() {}
void SecretsEventView::OnRankingClicked() {}
void SecretsEventView::OnProfileClicked() {}
void SecretsEventView::CheatCompleteKeyQuest() {}
void SecretsEventView::OnUpdate() {}
// The bare co_return is what makes this function a coroutine; with an empty body it would have no
// Steps to return.
Steps SecretsEventView::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> /*screenshots*/) {
    co_return;
}
Steps SecretsEventView::CoGiveLevelRewards(Vec3 /*worldPosition*/, MainHUDTopBar::Rewards /*rewards*/,
                                           Callback<> /*callback*/) {
    co_return;
}

}  // namespace quillby::game
