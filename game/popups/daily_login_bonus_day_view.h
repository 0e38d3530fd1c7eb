/*
 * Declares the cell of one login day, the timings of its animations and the scene objects it
 * drives. The popup's go is a plain flag that running sequences poll, so it can be set before or
 * after SetRewards.
 */
#pragma once

#include <vector>

#include "game/popups/daily_login_popup.h"
#include "game/prelude.h"

namespace quillby::game {

class RewardItemView;

// One day's coupon in the daily login popup. Today's is pulsed, ticked and cut out; tomorrow's header changes to say
// so. Both wait for the popup's go before they move.
class DailyLoginBonusDayView : public Behaviour {
public:
    static constexpr std::string_view LOCALIZATION_TOMORROW = "DAILY_LOGIN/couponDayTomorrow";

    // Seconds of the default clock unless said otherwise.
    struct SequenceConfig {
        static void Describe(Fields<SequenceConfig>& fields);

        float alphaOnClaimed = 0.55f;
        float timeScaleOnClaim = 1;
        bool displayFutureRewards = true;
        float pulseDelay = 0.1f;
        int pulseCount = 2;
        float pulseAmplitude = 1.12f;
        // Time for all pulses together, divided by pulseCount.
        float pulseDuration = 0.5f;
        float particleDelay = 0.1f;
        Ref<SceneObject> particleEffect;
        float particleScale = 1;
        float scissorDisappearDelay = 0.1f;
        float scissorDisappearDuration = 0.25f;
        // Also the time in which the pulsed cell settles back to scale 1.
        float checkmarkDelay = 0.15f;
        float checkmarkDuration = 0.35f;
        float fadeoutDelay = 0.3f;
        float fadeoutDuration = 0.3f;
        float tomorrowTextDelay = 0.4f;
        // Half of it shrinks the old header and half grows the new one.
        float tomorrowTextDuration = 0.4f;
        float scissormarkDelay = 0.05f;
        float scissormarkDuration = 0.3f;
        bool showScissors = true;
    };

    // The marks, the curtain and the canvas group may be left empty and are then skipped. The
    // header is needed for a day that can be tomorrow, and rewards needs a slot for each reward of
    // the day.
    struct RewardContainer {
        static void Describe(Fields<RewardContainer>& fields);

        std::vector<Ref<RewardItemView>> rewards;
        Ref<Image> checkMark;
        Ref<Image> scissors;
        Ref<Image> curtain;
        Ref<LocalizedRichText> header;
        Ref<CanvasGroup> canvasGroup;
    };

    static void Describe(Fields<DailyLoginBonusDayView>& fields);

    Routine SetRewards(DailyReward reward, DailyLoginPopup::ClaimState claimState, SequenceConfig config);
    void SetClaimInvokedState(bool claimed) { m_claimInvoked = claimed; }
    void SetLocalizationScreenshotState();

    const RewardContainer& Container() const { return m_rewardContainer; }

private:
    Steps CoSetRewards(DailyReward reward, DailyLoginPopup::ClaimState state, SequenceConfig config);
    Steps CoClaimNow(SequenceConfig config);
    Steps CoTomorrow(SequenceConfig config);

    RewardContainer m_rewardContainer;
    // Nothing in this class clears it, so a cell filled again needs SetClaimInvokedState(false)
    // first if it is to wait once more.
    bool m_claimInvoked = false;
};

}  // namespace quillby::game
