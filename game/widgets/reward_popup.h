#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/content/localization/screenshot_content.h"
#include "game/prelude.h"
#include "game/widgets/timed_fx.h"
#include "shared/config/economy/item_bundle.h"

namespace quillby::game {

class RewardFlight;
class RewardItemView;

// The common reward screen: shows a bundle as a row of reward tiles and pays it out when the player closes it, so a
// reward that was only looked at stays in the save. It can freeze the HUD counters and fly the rewards into them.
//
//     PopupHost::Show<RewardPopup>({{"bundle", bundle}, {"animateRewards", true}});
//
// Content: "bundle" (shown and claimed), "rewards" (only shown), "claimRewardsOnClose" (true), "lockHUDValues" and
// "animateRewards" (false). The custom tag "secrets" picks the look of the Secrets map.
class RewardPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    NESTED_ENUMERATION(Source, Generic = 0, LevelUp = 1, Collection = 2, GameEvent = 3);

    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string appear = "appear";
        std::string disappear = "disappear";
    };

    static void Describe(Fields<RewardPopup>& fields);

    void Init(Ref<PopupHost> host, ContentTable content) override;
    void SetContent(ContentTable content) override;
    void Close() override;

    const std::vector<Ref<RewardItemView>>& RewardItemViews() const { return m_rewardItemViews; }
    const std::optional<ItemBundle>& ClaimedBundleRewards() const { return m_claimedBundleRewards; }

    ContentTable DefaultLocalizationScreenshotContent() const override { return {}; }
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnDestroyed() override;
    Steps CoAppear() override;
    Steps CoDisappear() override;

    std::string ScreenshotDir() const;
    std::string ScreenshotSkin() const;
    // A tile of the popup's kind for a reward that is no bundle's, shown before the others.
    Ref<RewardItemView> AddLeadingRewardItemView();

private:
    void AddRewardItemViews(const ItemBundle& bundle);
    std::string ResumeLockKey() const;
    bool AnimatesRewards() const;

    Ref<RewardItemView> m_rewardItemViewTemplate;
    Ref<RectTransform> m_rewardContainer;
    Ref<Animation> m_animator;
    Animations m_animations;
    std::vector<TimedFX> m_fx;
    std::string m_screenshotDir;

    std::optional<ItemBundle> m_bundle;
    std::optional<ItemBundle> m_rewards;
    std::vector<Ref<RewardItemView>> m_rewardItemViews;
    std::optional<ItemBundle> m_claimedBundleRewards;
    bool m_claimRewardsOnClose = true;
    Ref<RewardFlight> m_heldHud;  // Shows the amounts from before the reward until this popup's flight begins.
};

}  // namespace quillby::game
