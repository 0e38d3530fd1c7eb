#pragma once

#include <cstdint>

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "game/widgets/reward_flight.h"
#include "game/widgets/tooltip_state.h"

namespace quillby::game {

class ZudezIzadRewardIcon;

// The button of the week's Secrets leaderboard in the Secrets level start popup. Where the leaderboard opens by
// tokens, it shows the tokens of the week over the count that opens it until the player has them, and the player's
// rank after. The level that crosses the count earns a gift: once its tokens have flown in, the button shows the gift
// and then the leaderboard with its introduction. A tap explains the count, hands over a waiting gift, or opens the
// leaderboard.
//
// The tokens of the level just played are held back from the shown count until they arrive, and the league's badge
// holds its own animations until then.
//
// Tags: "secretsLeaderboardButtonVisible", "progressBar", "tokenProgress" (float), "rankBar", "rank" (int64_t), and
// for the new-week tooltip "currentWeek" and "totalWeeks" (int64_t).
class SecretsLeaderboardButton : public UIView, public IUIScreenshotContentProvider, public IRewardLandingTarget {
public:
    static void Describe(Fields<SecretsLeaderboardButton>& fields);

    // The tokens' second landing, once the trail's counter has them.
    int LandingPass() const override { return 2; }
    Ref<RectTransform> TweenTarget() const override { return m_tweenTarget; }
    void RewardsLanded() override {
        UnlockValue();
        SpawnHitParticles();
    }
    int RequiredTokens() const { return m_requiredTokens; }
    // The league's badge waits for the tokens of the last level to land here.
    bool HoldsRewardIcon() const { return static_cast<bool>(m_blockedIcon); }

    void SetLevelResultTokens(int64_t amount);
    // The HUD, when the level's tokens land on the button.
    void UnlockValue();
    void SpawnHitParticles() {}

    void OnClicked();
    Ref<SceneObject> ShowTooltip() { return ShowTooltip(m_toolTipTemplate, m_toolTipTarget); }
    Ref<SceneObject> ShowTooltip(Ref<SceneObject> tooltipTemplate, Ref<SceneElement> target);
    Ref<SceneObject> ShowNewWeekTooltip();
    void DisposeTooltip() { m_tooltip.DisposeTooltip(); }
    Ref<SceneObject> Tooltip() const { return m_tooltip.Tooltip(); }

    void OnUpdate() override {}
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    int64_t GetTokenCount(bool reduceLevelResults) const;
    void UpdateState();
    Ref<ZudezIzadRewardIcon> RewardIcon() const;
    void ReleaseRewardIcon();
    Steps CoShowRewardBox();

    Ref<RectTransform> m_tweenTarget;
    Ref<Text> m_tokenText;
    Ref<SceneObject> m_toolTipTemplate;
    Ref<SceneObject> m_newWeekToolTipTemplate;
    Ref<RectTransform> m_toolTipTarget;
    TooltipState m_tooltip;
    int m_requiredTokens = 0;
    int64_t m_levelResultTokens = 0;
    // The league's badge that this button holds back, from the tokens' level until they have landed.
    Ref<ZudezIzadRewardIcon> m_blockedIcon;
};

}  // namespace quillby::game
