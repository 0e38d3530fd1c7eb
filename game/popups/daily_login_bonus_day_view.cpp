/*
 * Fills one day's cell with its rewards, sets its marks for the claim state and plays the
 * animation that belongs to that state. SetRewards starts CoSetRewards, which sets the still
 * picture first and then hands over to CoClaimNow for the day being claimed or CoTomorrow for the
 * one after. Both hide what they will later reveal and then wait for m_claimInvoked, so cells can
 * be filled early and set going together through SetClaimInvokedState. The config is passed by
 * value down the chain, so each running sequence keeps its own copy.
 */
#include "game/popups/daily_login_bonus_day_view.h"

#include "engine/animation/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "framework/runtime/scene_object_pool.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/player.h"
#include "game/content/localization/localized_text.h"
#include "game/widgets/reward_item_view.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {

using ClaimState = DailyLoginPopup::ClaimState;

COMPONENT(DailyLoginBonusDayView);

void DailyLoginBonusDayView::SequenceConfig::Describe(Fields<SequenceConfig>& fields) {
    FIELD(alphaOnClaimed);
    FIELD(timeScaleOnClaim);
    FIELD(displayFutureRewards);
    FIELD(pulseDelay);
    FIELD(pulseCount);
    FIELD(pulseAmplitude);
    FIELD(pulseDuration);
    FIELD(particleDelay);
    FIELD(particleEffect);
    FIELD(particleScale);
    FIELD(scissorDisappearDelay);
    FIELD(scissorDisappearDuration);
    FIELD(checkmarkDelay);
    FIELD(checkmarkDuration);
    FIELD(fadeoutDelay);
    FIELD(fadeoutDuration);
    FIELD(tomorrowTextDelay);
    FIELD(tomorrowTextDuration);
    FIELD(scissormarkDelay);
    FIELD(scissormarkDuration);
    FIELD(showScissors);
}

void DailyLoginBonusDayView::RewardContainer::Describe(Fields<RewardContainer>& fields) {
    FIELD(rewards);
    FIELD(checkMark);
    FIELD(scissors);
    FIELD(curtain);
    FIELD(header);
    FIELD(canvasGroup);
}

void DailyLoginBonusDayView::Describe(Fields<DailyLoginBonusDayView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_rewardContainer);
}

// For Claiming and Tomorrow the returned routine does not end until SetClaimInvokedState(true) has
// been called and the animation has played. For other states it ends once the cell is filled.
Routine DailyLoginBonusDayView::SetRewards(DailyReward reward, ClaimState claimState, SequenceConfig config) {
    return RunRoutine(this, CoSetRewards(std::move(reward), claimState, std::move(config)));
}

Steps DailyLoginBonusDayView::CoSetRewards(DailyReward reward, ClaimState state, SequenceConfig config) {
    const RewardContainer& cell = m_rewardContainer;
    const bool collected = state == ClaimState::Claimed || state == ClaimState::Claiming;
    const bool future = state == ClaimState::Tomorrow || state == ClaimState::Unclaimed;
    for (size_t i = 0; i < reward.rewards.size(); ++i) {
        // A day with more rewards than the cell has slots stops here, before the marks are set and
        // before a sequence starts. With fewer rewards, the remaining slots are left as they are.
        if (i >= cell.rewards.size()) {
            Player::Instance()->MetaGame()->Logger().LogError("Reward item amount mismatch for day:{0}", i);
            co_return;
        }
        const Ref<RewardItemView> slot = cell.rewards[i];
        // A day being claimed or already claimed shows its rewards even when the config hides
        // future ones.
        if (config.displayFutureRewards || collected) {
            slot->SetActive(true);
            slot->SetConsumable(reward.rewards[i], true, std::nullopt);
            if (reward.rewards[i].amount <= 1) slot->SetTagContent("amountVisible", false);
        } else {
            slot->SetActive(false);
        }
    }
    // The curtain stands in for the rewards hidden above, so it is on only for future days while
    // displayFutureRewards is false.
    if (cell.curtain) cell.curtain->SetEnabled(!config.displayFutureRewards && future);
    if (cell.checkMark) cell.checkMark->SetEnabled(collected);
    // Scissors are enabled on two days at once: CoClaimNow shrinks them away on today's cell, and
    // CoTomorrow grows them on the next.
    if (cell.scissors) {
        cell.scissors->SetEnabled(config.showScissors &&
                                  (state == ClaimState::Claiming || state == ClaimState::Tomorrow));
    }
    if (cell.canvasGroup) {
        cell.canvasGroup->SetAlpha(state == ClaimState::Claimed ? config.alphaOnClaimed : 1);
        cell.canvasGroup->SetInteractable(state == ClaimState::Claiming);
    }

    // Waiting here keeps the outer routine alive until the sequence is over, so whoever waits on
    // SetRewards waits for the animation too.
    if (state == ClaimState::Claiming) co_yield Co::Wait(RunRoutine(this, CoClaimNow(config)));
    if (state == ClaimState::Tomorrow) co_yield Co::Wait(RunRoutine(this, CoTomorrow(config)));
}

Steps DailyLoginBonusDayView::CoClaimNow(SequenceConfig config) {
    const RewardContainer& cell = m_rewardContainer;
    // The check mark was already enabled by CoSetRewards, so it is held at scale 0 until its tween
    // below makes it grow.
    if (cell.checkMark) cell.checkMark->GetTransform()->SetLocalScale(0.0f);
    co_yield Co::WaitUntil([this] { return m_claimInvoked; });

    // At least one loop keeps the division below valid. The configured duration is shared among
    // the loops: 0.5 s over 2 pulses gives 0.25 s each.
    const int loops = std::max(config.pulseCount, 1);
    co_yield Co::Wait(Tween::Scale(this, config.pulseAmplitude, config.pulseDuration / static_cast<float>(loops))
                          .From(0.95f)
                          .PingPong(loops)
                          .Delay(config.pulseDelay)
                          .Ease(Ease::InOutSine));

    // The cell returns to its normal size in just the time the check mark waits before growing, so
    // the two movements follow each other. This tween and the ones below start together, without
    // waiting.
    Tween::Scale(this, 1, config.checkmarkDelay).Ease(Ease::InOutSine);
    if (cell.scissors) {
        Tween::Scale(cell.scissors, 0, config.scissorDisappearDuration)
            .Delay(config.scissorDisappearDelay)
            .Ease(Ease::InBack);
    }
    TweenHandle check;
    if (cell.checkMark) {
        check =
            Tween::Scale(cell.checkMark, 1, config.checkmarkDuration).Delay(config.checkmarkDelay).Ease(Ease::OutBack);
    }
    TweenHandle fade;
    if (cell.canvasGroup) {
        fade = Tween::Alpha(cell.canvasGroup, config.alphaOnClaimed, config.fadeoutDuration)
                   .Delay(config.fadeoutDelay)
                   .Ease(Ease::OutSine);
    }

    if (config.particleEffect) {
        // The delay applies only when there is an effect, and it also holds back the sound below.
        // Without an effect the sound plays as soon as the tweens have started.
        co_yield Co::Wait(config.particleDelay);
        const Ref<SceneObject> effect = SceneObjectPool::New(config.particleEffect);
        effect->GetTransform()->SetParent(this, Keep::Local);
        effect->GetTransform()->SetLocalPosition(Vec3());
        effect->GetTransform()->SetLocalScale(config.particleScale);
    }
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_levelgoal_reached");
    // Waiting on both handles makes the sequence last as long as the longer one. With the defaults
    // the check mark is done after 0.15 + 0.35 = 0.5 s and the fade after 0.3 + 0.3 = 0.6 s.
    if (check) co_yield Co::Wait(check);
    if (fade) co_yield Co::Wait(fade);
}

Steps DailyLoginBonusDayView::CoTomorrow(SequenceConfig config) {
    const RewardContainer& cell = m_rewardContainer;
    if (cell.scissors) cell.scissors->GetTransform()->SetLocalScale(0.0f);
    co_yield Co::WaitUntil([this] { return m_claimInvoked; });
    co_yield Co::Wait(config.tomorrowTextDelay);

    const float half = config.tomorrowTextDuration / 2;
    co_yield Co::Wait(Tween::Scale(cell.header, 0, half).Ease(Ease::InSine));
    // The text is swapped while the header is at scale 0, so the player does not see it jump from
    // one wording to the other.
    cell.header->SetText(std::string(LOCALIZATION_TOMORROW));
    cell.header->GetTransform()->SetLocalScale(0.0f);
    const TweenHandle header = Tween::Scale(cell.header, 1, half).Ease(Ease::OutSine);
    if (config.showScissors && cell.scissors) {
        co_yield Co::Wait(Tween::Scale(cell.scissors, 1, config.scissormarkDuration)
                              .Delay(config.scissormarkDelay)
                              .Ease(Ease::OutBack));
    }
    co_yield Co::Wait(header);
}

void DailyLoginBonusDayView::SetLocalizationScreenshotState() {
    // A day that is still turning into tomorrow would be caught with its header shrunk away.
    StopAllRoutines(this);
    const RewardContainer& cell = m_rewardContainer;
    for (const Ref<SceneElement> part :
         std::initializer_list<Ref<SceneElement>>{cell.header, cell.scissors, cell.checkMark}) {
        if (!part) continue;
        // A tween still running would overwrite the scale set next. Only the scale is restored: an
        // image that was disabled stays disabled, and the header keeps its current text.
        Tween::Cancel(part);
        part->GetTransform()->SetLocalScale(1.0f);
    }
}

}  // namespace quillby::game
