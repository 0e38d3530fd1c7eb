#pragma once

#include <optional>
#include <vector>

#include "game/content/localization/screenshot_content.h"
#include "game/popups/daily_login_popup.h"
#include "game/prelude.h"
#include "game/widgets/reward_tiles_tooltip.h"
#include "game/widgets/tooltip_state.h"

namespace quillby::game {

class LongTermItemTooltip;
class RewardItemView;

// One reward of the long-term track: a box at its day's place on the bar. A reward that today reaches bounces and
// opens in a boxed reward popup; a future one tells what it holds and how many days are still to play.
class DailyLoginLongTermItemView : public Behaviour {
public:
    // Seconds of the default clock unless said otherwise. The first five drive the track.
    struct SequenceConfig {
        static void Describe(Fields<SequenceConfig>& fields);

        float sequenceDelay = 0.2f;
        Ref<SceneObject> particleEffect;
        float particleFlyDuration = 0.5f;
        float fillDelay = 0;
        float fillDuration = 0.6f;
        int bounceCount = 1;
        float rewardBounceDuration = 0.4f;
        float rewardBounceAmplitude = 1.25f;
        float popupDelay = 0.2f;
        float rewardDisappearDelay = 0.1f;
        float rewardDisappearDuration = 0.25f;
        float claimedAppearDuration = 0.25f;
        float checkmarkAppearDelay = 0.1f;
        float checkmarkAppearDuration = 0.3f;
        float nextRewardBounceDelay = 0.1f;
        float nextRewardBounceDuration = 0.4f;
    };

    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<SceneObject> claimed;
        Ref<SceneObject> checkmark;
        Ref<SceneObject> reward;
        Ref<Image> rewardImage;
        Ref<LocalizedRichText> dayText;
    };

    static void Describe(Fields<DailyLoginLongTermItemView>& fields);

    // None unless the item is collected now.
    Routine SetRewards(float ratioPosition, LongTermReward reward, DailyLoginPopup::ClaimState claimState,
                       bool lastReward, SequenceConfig config, Ref<SceneObject> nextReward,
                       std::optional<ItemBundle> bundle, int daysRemaining);
    void SetPosition(float ratio);
    void Clicked();
    void SetBlocked(bool block) { m_block = block; }

    DailyLoginPopup::ClaimState State() const { return m_claimState; }
    const LongTermReward& Reward() const { return m_longTermReward; }
    Ref<SceneObject> Tooltip() const { return m_tooltip.Tooltip(); }

protected:
    void OnDestroyed() override;

private:
    Steps CoShowClaimSequence(SequenceConfig config, Ref<SceneObject> nextReward, ItemBundle bundle);

    ObjectLinks m_objectLinks;
    Ref<Sprite> m_lastItemSprite;
    Ref<SceneObject> m_rewardContentTooltip;
    TooltipState m_tooltip;
    DailyLoginPopup::ClaimState m_claimState = DailyLoginPopup::ClaimState::None;
    LongTermReward m_longTermReward;
    int m_daysRemaining = 0;
    bool m_block = false;
    bool m_allowTooltip = true;
};

// The long-term track: one item a reward, placed along a bar by its day, and the bar filling from yesterday to today.
class DailyLoginLongTermView : public Behaviour {
public:
    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<Transform> rewardsRoot;
        Ref<Image> progressFiller;
    };

    static void Describe(Fields<DailyLoginLongTermView>& fields);

    // Needs at least one reward. Waits for the unblocking before the bar moves.
    Routine UpdateLongTermLoginRewards(Ref<Transform> currentDayView, const LongTermLoginBonusConfig& config,
                                       const LongTermLoginBonusState& state, std::optional<ItemBundle> bundle,
                                       DailyLoginLongTermItemView::SequenceConfig sequenceConfig);
    static float GetRatio(int day, int dayMax, int index, int itemCount, float itemSize);
    void SetBlocked(bool blocked) { m_block = blocked; }

    const std::vector<Ref<DailyLoginLongTermItemView>>& Items() const { return m_itemViews; }
    // The bar's share from yesterday to today.
    struct Progress {
        float origin = 0;
        float destination = 0;
    };
    static Progress ProgressOf(std::span<const LongTermReward> rewards, int played, float itemSize);

private:
    Steps CoShowProgressBarSequence(Ref<Transform> currentDayView, Progress progress,
                                    DailyLoginLongTermItemView::SequenceConfig config);

    ObjectLinks m_objectLinks;
    Ref<DailyLoginLongTermItemView> m_rewardItemTemplate;
    float m_itemRatioSize = 0.1f;
    std::vector<Ref<DailyLoginLongTermItemView>> m_itemViews;
    bool m_block = false;
    std::vector<Routine> m_routines;
};

// What a future long-term reward holds, and in how many days it comes.
//
// Tags: "day".
class LongTermItemTooltip : public RewardTilesTooltip, public IUIScreenshotContentProvider {
public:
    static void Describe(Fields<LongTermItemTooltip>& fields);

    void ShowRewards(const LongTermReward& reward, int remainingDays);

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;
};

}  // namespace quillby::game
