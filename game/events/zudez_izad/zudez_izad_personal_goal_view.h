#pragma once

#include <memory>
#include <span>
#include <vector>

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "game/widgets/personal_goal_banner.h"
#include "game/widgets/reward_tiles_tooltip.h"
#include "game/widgets/tooltip_state.h"
#include "shared/config/economy/economy_configuration.h"

namespace quillby::game {

class RewardItemView;

// The rewards of one personal goal and the wins it still wants, in a tooltip whose width grows past four rewards.
//
// Tags: "medals".
class ZudezIzadItemTooltip : public RewardTilesTooltip, public IUIScreenshotContentProvider {
public:
    static void Describe(Fields<ZudezIzadItemTooltip>& fields);

    void ShowRewards(std::span<const ConsumableBalance> rewards, int remainingMedals);

    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;
};

// One box on the track. A box still ahead shows its rewards on a tap; a box already reached has nothing to tell.
class ZudezIzadRewardItemView : public Behaviour {
public:
    static void Describe(Fields<ZudezIzadRewardItemView>& fields);

    void SetRewards(std::span<const ConsumableBalance> rewards, int remainingProgress);
    void Clicked();
    Ref<SceneObject> Tooltip() const { return m_tooltipState ? m_tooltipState->Tooltip() : nullptr; }

private:
    Ref<SceneObject> m_rewardContentTooltip;
    std::vector<ConsumableBalance> m_rewards;
    int m_remainingProgress = 0;
    std::unique_ptr<TooltipState> m_tooltipState;  // Only a box still ahead has one.
};

// The track of a league player's wins at the first try, with a reward box at every goal. On the level's banner it
// grows by the wins the level brought and bounces the box it reached; in the league's popup it hands out the goals
// reached since the last claim, each from its box.
class ZudezIzadPersonalGoalView : public Behaviour, public IPersonalGoalBanner {
public:
    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        std::vector<Ref<ZudezIzadRewardItemView>> rewards;  // One a goal, in the goals' order.
        Ref<Image> progressFiller;
        Ref<SceneObject> completedText;
        Ref<SceneObject> progressText;
        Ref<CanvasGroup> parentPopupCanvasGroup;
    };

    static void Describe(Fields<ZudezIzadPersonalGoalView>& fields);

    // The first goal's reward that waits to be handed out; the race's start reward, which comes the same way, is not
    // one.
    static std::optional<ItemBundle> PendingGoalReward();
    // The popup's panel around the track, or null on the banner.
    Ref<CanvasGroup> ParentPopupCanvasGroup() const { return m_objectLinks.parentPopupCanvasGroup; }

    void SetPersonalGoalViewBannerState(int currentWins, int maxWins, int winsGained,
                                        std::span<const LevelBasedConsumableBalance> goals, float delay) override;
    // Hands out the goals reached since the last claim, `claimableRewardsCount` of them, from their boxes. None when
    // every goal has been claimed.
    Routine SetPersonalGoalViewPopupState(int currentWins, int maxWins,
                                          std::span<const LevelBasedConsumableBalance> goals,
                                          int claimableRewardsCount);
    // Where the player stands, with no hand-out: the fill, the boxes at their goals and those claimed put away. Returns
    // how many goals have been claimed.
    int ShowStanding(int currentWins, int maxWins, std::span<const LevelBasedConsumableBalance> goals,
                     int claimableRewardsCount);

private:
    void SetFill(float fill);
    void HideClaimedBoxes(int claimed);
    void PlaceBoxes(std::span<const LevelBasedConsumableBalance> goals);
    void SetBoxContent(std::span<const LevelBasedConsumableBalance> goals, int currentWins);
    Ref<ZudezIzadRewardItemView> Box(int index) const;
    Steps CoComplete(float delay);
    Steps CoAnimateProgress(int steps, float origin, float destination, Ref<ZudezIzadRewardItemView> bounced,
                            int bounceStep, float delay);
    Steps CoDisplayRewards(Ref<ZudezIzadRewardItemView> rewardBox, Ref<ZudezIzadRewardItemView> nextRewardBox);

    ObjectLinks m_objectLinks;
    Routine m_routine;
};

// Scales a box up and back once.
TweenHandle BounceRewardBox(Ref<SceneElement> box);

}  // namespace quillby::game
