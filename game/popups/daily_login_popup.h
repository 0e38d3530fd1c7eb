#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/content/localization/screenshot_content.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/prelude.h"
#include "shared/config/economy/item_bundle.h"
#include "shared/config/economy/login_rewards.h"

namespace quillby::game {

class DailyLoginBonusDayView;
class DailyLoginConfig;
class DailyLoginLongTermView;
class LocalizedRichText;

// The daily login bonus: the week's seven coupons, today's cut out and tomorrow's marked, and, when the long-term
// bonus is on, the track of days played filling up to today and presenting a reward it reaches. The meta game decides
// what is due; the popup only shows it, and pays out today's bundle and a reached long-term one when it closes.
//
//     PopupHost::Show<DailyLoginPopup>();
class DailyLoginPopup : public Popup, public IPopupScreenshotContentProvider {
public:
    NESTED_ENUMERATION(ClaimState, None = 0, Claimed = 1, Claiming = 2, Tomorrow = 3, Unclaimed = 4);

    struct Animations {
        static void Describe(Fields<Animations>& fields);

        std::string appear = "appear";
        std::string disappear = "disappear";
    };

    struct ObjectLinks {
        static void Describe(Fields<ObjectLinks>& fields);

        Ref<SceneObject> popupRoot;
        Ref<LocalizedRichText> dailyHeadline;
        std::vector<Ref<DailyLoginBonusDayView>> days;
        Ref<Transform> hostCharacter;
        Ref<SceneObject> longTermBonusViewRoot;
        Ref<DailyLoginLongTermView> longTermBonusView;
    };

    static void Describe(Fields<DailyLoginPopup>& fields);

    static std::string GetLocalizationName(const std::string& id);
    // Each day of the week rotates through its headlines, one a completed cycle.
    static std::string GetHeadline(const DailyLoginBonusState& state, const DailyLoginBonusConfig& config);
    // The state of each day of the week, for a streak and whether today's reward waits.
    static ClaimState DayState(int day, int streak, bool rewardPending);

    void Close() override;
    // Lets the cells go on with their claim animations.
    void TryRunClaimTransition(bool claimed);

    const ObjectLinks& Links() const { return m_objectLinks; }

    ContentTable DefaultLocalizationScreenshotContent() const override { return {}; }
    Steps CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) override;

protected:
    void OnStart() override;
    void OnDestroyed() override;
    Steps CoAppear() override;
    Steps CoDisappear() override;

private:
    Steps CoShowSequenceFlow();
    TweenHandle SetHostAppear(bool appear);
    std::optional<ItemBundle> TryClaimReward(const std::optional<ItemBundle>& bundle);
    float AppearClipSeconds() const;
    MainHUDTopBar::Rewards ClaimedRewards() const;

    Ref<Animation> m_animator;
    Animations m_animations;
    ObjectLinks m_objectLinks;
    Ref<DailyLoginConfig> m_sequenceConfig;

    Routine m_longTermSequenceRoutine;
    std::vector<Routine> m_routines;
    std::optional<ItemBundle> m_dailyRewardBundle;
    std::optional<ItemBundle> m_longTermRewardBundle;
    std::optional<ItemBundle> m_DailyRewardBundleClaimed;
    std::optional<ItemBundle> m_LongTermRewardBundleClaimed;
    Ref<MainHUDTopBar> m_heldHud;  // Shows the amounts from before the rewards until their flight begins.
    Vec3 m_hostPosition;
};

}  // namespace quillby::game
