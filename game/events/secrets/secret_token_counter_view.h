#pragma once

#include <cstdint>

#include "game/prelude.h"
#include "game/widgets/reward_flight.h"
#include "game/widgets/tooltip_state.h"

namespace quillby {
struct Quest;
}

namespace quillby::game {

class SecretTileView;

// The tokens owned over the price of the next tile of a secret's trail, with a bar, the gift box that the next tile
// gives, the spark that runs to the tile being paid for, and a tooltip. It is also where flying tokens land.
//
// The shown value can be frozen (`LockValue`) so that tokens counted by the inventory before they have flown in are
// not shown yet; `UnlockValue` counts up to what is owned.
//
// Tags: "progress" (float), "progressText", "secretTileAmount" (int64_t) and "rewardVisible".
class SecretTokenCounterView : public UIView, public IRewardLandingTarget {
public:
    static constexpr char TOKEN[] = "SecretToken";

    static void Describe(Fields<SecretTokenCounterView>& fields);

    // The tokens' first landing.
    int LandingPass() const override { return 1; }
    Ref<RectTransform> TweenTarget() const override { return m_tweenTarget; }
    void RewardsLanded() override {
        UnlockValue();
        SpawnHitParticles();
    }
    static int64_t RealAmount();
    int64_t CurrentProgress() const { return m_currentProgress; }
    int64_t MaxProgress() const { return m_maxProgress; }
    bool IsLocked() const { return m_isLocked; }
    bool IsAnimating() const;

    void Init(const Quest* quest);
    // The price and the gift box of the next tile.
    void RefreshReward();
    void LockValue(int64_t amount);
    void UnlockValue();
    // None when the shown value is already there.
    TweenHandle AnimateTo(int64_t target);
    Routine AnimateTileTrail(Ref<SecretTileView> target);
    Routine ClaimGiftBox();
    void SpawnHitParticles() {}

    void OnClicked() { ShowTooltip(); }
    Ref<SceneObject> ShowTooltip() { return CreateTooltip(m_toolTipTemplate, m_toolTipTarget); }
    Ref<SceneObject> CreateTooltip(Ref<SceneObject> tooltipTemplate, Ref<SceneElement> target);
    void DisposeTooltip() { m_tooltip.DisposeTooltip(); }
    Ref<SceneObject> Tooltip() const { return m_tooltip.Tooltip(); }

protected:
    void OnDestroyed() override;

private:
    void SetReward(int64_t requiredProgress, bool givesReward);
    void SetProgress(int64_t progress);
    void OnConsumableUpdated();
    Steps CoAnimateTileTrail(Ref<SecretTileView> target);
    Steps CoClaimGiftBox();

    Ref<RectTransform> m_tweenTarget;
    float m_progressBarSpeed = 1;
    Ref<RectTransform> m_tileTrailSource;
    Ref<SceneObject> m_tileTrailFx;
    float m_tileTrailDuration = 1.5f;
    float m_tileTrailCurveAmount = 1;
    Ref<RectTransform> m_giftBoxIcon;
    Ref<Animation> m_giftBoxAnimator;
    Ref<SceneObject> m_toolTipTemplate;
    Ref<RectTransform> m_toolTipTarget;
    TooltipState m_tooltip;

    const Quest* m_quest = nullptr;
    int64_t m_currentProgress = 0;
    int64_t m_maxProgress = 0;
    bool m_isLocked = false;
    TweenHandle m_tween;
};

}  // namespace quillby::game
