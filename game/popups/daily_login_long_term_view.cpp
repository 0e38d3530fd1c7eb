/*
 * Builds the long-term reward track, moves its bar forward by one day and plays the claim of a
 * reward reached today. The track creates its items blocked, gives each a place and a state, and
 * collects the routines of those being claimed. Once the track itself is unblocked it fills the
 * bar, then unblocks the items and waits for their routines. Places on the bar and its fill share
 * one formula, in which every item takes a fixed width and the days divide up the rest. An item
 * not yet reached opens a tooltip when clicked.
 */
#include "game/popups/daily_login_long_term_view.h"

#include <algorithm>
#include <limits>

#include "engine/animation/tween.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "framework/util/transform_extensions.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/content/localization/localized_text.h"
#include "game/widgets/boxed_reward_popup.h"
#include "game/widgets/reward_item_view.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/config/master_configuration.h"

namespace quillby::game {
namespace {

using ClaimState = DailyLoginPopup::ClaimState;

// Peak scale for the nudge given to the following reward, fixed here while the claimed reward's
// own peak comes from the config.
constexpr float NEXT_REWARD_BOUNCE = 1.2f;
constexpr float BOUNCE_FROM = 0.95f;
constexpr int SCREENSHOT_DAYS_REMAINING = 5;

// Equal days keep their order in the configuration.
std::vector<LongTermReward> InDayOrder(const std::vector<LongTermReward>& rewards) {
    // Indices are sorted in place of the rewards because std::ranges::sort is not stable, and the
    // index settles ties. Days 7, 3, 7 give the order 1, 0, 2.
    std::vector<size_t> order(rewards.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::sort(order,
                      [&](size_t a, size_t b) { return std::pair(rewards[a].day, a) < std::pair(rewards[b].day, b); });
    std::vector<LongTermReward> sorted;
    for (const size_t index : order) sorted.push_back(rewards[index]);
    return sorted;
}

int MaxDay(std::span<const LongTermReward> rewards) {
    // Starting from 0 gives an empty list a maximum of 0, which keeps the clamps in ProgressOf
    // valid and makes DayShare return 0.
    int most = 0;
    for (const LongTermReward& reward : rewards) most = std::max(most, reward.day);
    return most;
}

// The share of the track's days that `day` stands at. A track without days to count, no rewards or only rewards of
// day 0, has nothing to fill.
float DayShare(int day, int maxDay) {
    return maxDay > 0 ? static_cast<float>(day) / static_cast<float>(maxDay) : 0.0f;
}

}  // namespace

COMPONENT(DailyLoginLongTermItemView);
COMPONENT(DailyLoginLongTermView);
COMPONENT(LongTermItemTooltip);

void DailyLoginLongTermItemView::SequenceConfig::Describe(Fields<SequenceConfig>& fields) {
    FIELD(sequenceDelay);
    FIELD(particleEffect);
    FIELD(particleFlyDuration);
    FIELD(fillDelay);
    FIELD(fillDuration);
    FIELD(bounceCount);
    FIELD(rewardBounceDuration);
    FIELD(rewardBounceAmplitude);
    FIELD(popupDelay);
    FIELD(rewardDisappearDelay);
    FIELD(rewardDisappearDuration);
    FIELD(claimedAppearDuration);
    FIELD(checkmarkAppearDelay);
    FIELD(checkmarkAppearDuration);
    FIELD(nextRewardBounceDelay);
    FIELD(nextRewardBounceDuration);
}

void DailyLoginLongTermItemView::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(claimed);
    FIELD(checkmark);
    FIELD(reward);
    FIELD(rewardImage);
    FIELD(dayText);
}

void DailyLoginLongTermItemView::Describe(Fields<DailyLoginLongTermItemView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_objectLinks);
    FIELD(m_lastItemSprite);
    FIELD(m_rewardContentTooltip);
    METHOD(Clicked);
}

// Returns an empty routine unless the item is being claimed and has a bundle. The reward is kept
// for a later click, along with the number of days left.
Routine DailyLoginLongTermItemView::SetRewards(float ratioPosition, LongTermReward reward, ClaimState claimState,
                                               bool lastReward, SequenceConfig config, Ref<SceneObject> nextReward,
                                               std::optional<ItemBundle> bundle, int daysRemaining) {
    m_claimState = claimState;
    m_longTermReward = std::move(reward);
    m_daysRemaining = daysRemaining;
    SetPosition(ratioPosition);

    // A claimed item shows one box and a future one the other. For Claiming both are off at this
    // point, and CoShowClaimSequence sets them itself.
    m_objectLinks.claimed->SetActive(claimState == ClaimState::Claimed);
    m_objectLinks.reward->SetActive(claimState == ClaimState::Unclaimed);
    m_objectLinks.dayText->SetArgument("day", m_longTermReward.day);
    if (lastReward && m_lastItemSprite) m_objectLinks.rewardImage->SetSprite(m_lastItemSprite);

    if (claimState != ClaimState::Claiming) return {};
    if (!bundle) {
        Log::Error("Reward bundle not found for claiming.");
        return {};
    }
    return RunRoutine(this, CoShowClaimSequence(std::move(config), nextReward, std::move(*bundle)));
}

// Both horizontal anchors get the same value, so the item keeps its place as a share of the
// parent's width: 0.5 stays in the middle however wide the bar is. The vertical anchors are kept.
void DailyLoginLongTermItemView::SetPosition(float ratio) {
    const Ref<RectTransform> rect = RectTransform::Of(this);
    rect->SetAnchors({ratio, rect->AnchorMin().y}, {ratio, rect->AnchorMax().y});
}

Steps DailyLoginLongTermItemView::CoShowClaimSequence(SequenceConfig config, Ref<SceneObject> nextReward,
                                                      ItemBundle bundle) {
    const ObjectLinks& links = m_objectLinks;
    links.claimed->SetActive(false);
    links.reward->SetActive(true);
    m_allowTooltip = false;
    // The track lifts the block after its bar has filled, so the reward does not open before the
    // bar gets there.
    co_yield Co::WaitUntil([this] { return !m_block; });

    // The count is at least 1 because it is a divisor, and it also sets the number of bounces for
    // the next reward further down.
    const int loops = std::max(config.bounceCount, 1);
    co_yield Co::Wait(
        Tween::Scale(this, config.rewardBounceAmplitude, config.rewardBounceDuration / static_cast<float>(loops))
            .From(BOUNCE_FROM)
            .PingPong(loops)
            .Ease(Ease::InOutSine));
    co_yield Co::Wait(config.popupDelay);

    // Only shown: the daily login popup pays it out when it closes.
    const Ref<BoxedRewardPopup> popup = PopupHost::Show<BoxedRewardPopup>();
    // When no popup comes back, the sequence goes on without waiting, and the item still ends up
    // marked as claimed.
    if (popup) {
        popup->SetContentType(BoxedRewardPopup::ContentType::LongTermReward)
            .SetRewards(bundle.consumables, links.rewardImage->GetSprite());
        co_yield Co::Wait(popup);
    }

    co_yield Co::Wait(Tween::Scale(links.reward, 0, config.rewardDisappearDuration)
                          .Delay(config.rewardDisappearDelay)
                          .Ease(Ease::InSine));
    links.claimed->SetActive(true);
    // Both start at scale 0 so that they grow into view once active. Only the check mark is waited
    // for: by default it ends after 0.1 + 0.3 = 0.4 s, later than the box at 0.25 s.
    links.claimed->GetTransform()->SetLocalScale(0.0f);
    links.checkmark->GetTransform()->SetLocalScale(0.0f);
    Tween::Scale(links.claimed, 1, config.claimedAppearDuration).Ease(Ease::OutSine);
    co_yield Co::Wait(Tween::Scale(links.checkmark, 1, config.checkmarkAppearDuration)
                          .Delay(config.checkmarkAppearDelay)
                          .Ease(Ease::OutBack));
    // The last item on the track has no next reward, so it skips this bounce.
    if (nextReward) {
        co_yield Co::Wait(
            Tween::Scale(nextReward, NEXT_REWARD_BOUNCE, config.nextRewardBounceDuration / static_cast<float>(loops))
                .From(BOUNCE_FROM)
                .PingPong(loops)
                .Delay(config.nextRewardBounceDelay)
                .Ease(Ease::InOutSine));
    }
    // The state is still Claiming, so Clicked goes on ignoring this item until SetRewards gives it
    // another state.
    m_allowTooltip = true;
}

// Only a reward still to come opens the tooltip. The days shown are those stored by the last
// SetRewards.
void DailyLoginLongTermItemView::Clicked() {
    if (!m_allowTooltip || m_claimState != ClaimState::Unclaimed) return;
    const Ref<SceneObject> tooltip = m_tooltip.ShowTooltip(m_rewardContentTooltip, this);
    if (const Ref<LongTermItemTooltip> view = tooltip ? tooltip->GetComponent<LongTermItemTooltip>() : nullptr) {
        view->ShowRewards(m_longTermReward, m_daysRemaining);
    }
}

void DailyLoginLongTermItemView::OnDestroyed() {
    // The touch handler would otherwise outlive the item.
    m_tooltip.DisposeTooltip();
    Behaviour::OnDestroyed();
}

void DailyLoginLongTermView::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(rewardsRoot);
    FIELD(progressFiller);
}

void DailyLoginLongTermView::Describe(Fields<DailyLoginLongTermView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_objectLinks);
    FIELD(m_rewardItemTemplate);
    FIELD(m_itemRatioSize);
}

// Gives the left edge of the slot at this index. Three items of size 0.1 leave 0.7 of the bar to
// the days, so day 5 of 10 at index 1 lies at 0.1 + 0.5 * 0.7 = 0.45.
float DailyLoginLongTermView::GetRatio(int day, int dayMax, int index, int itemCount, float itemSize) {
    return static_cast<float>(index) * itemSize +
           DayShare(day, dayMax) * (1 - static_cast<float>(itemCount) * itemSize);
}

// Both ends count the same rewards as passed, so the bar stops at the left edge of a box on its
// day and starts from the right edge the day after. With rewards on days 3, 5 and 10 and size 0.1,
// day 5 runs from 0.38 to 0.45 and day 6 from 0.55 to 0.62. The clamps hold the bar at 0 before
// the first day and at 1 after the last.
DailyLoginLongTermView::Progress DailyLoginLongTermView::ProgressOf(std::span<const LongTermReward> rewards, int played,
                                                                    float itemSize) {
    const int maxDay = MaxDay(rewards);
    const int count = static_cast<int>(rewards.size());
    const int passed = static_cast<int>(
        std::ranges::count_if(rewards, [&](const LongTermReward& reward) { return reward.day < played; }));
    return {.origin = GetRatio(std::clamp(played - 1, 0, maxDay), maxDay, passed, count, itemSize),
            .destination = GetRatio(std::clamp(played, 0, maxDay), maxDay, passed, count, itemSize)};
}

// Rebuilds the whole track on each call, destroying the items of the previous one. The returned
// routine ends when the bar is full for today and the claim sequences have finished.
Routine DailyLoginLongTermView::UpdateLongTermLoginRewards(Ref<Transform> currentDayView,
                                                           const LongTermLoginBonusConfig& config,
                                                           const LongTermLoginBonusState& state,
                                                           std::optional<ItemBundle> bundle,
                                                           DailyLoginLongTermItemView::SequenceConfig sequenceConfig) {
    const int played = state.totalDaysPlayed;
    const std::vector<LongTermReward> rewards = InDayOrder(config.rewards);
    const int maxDay = MaxDay(rewards);
    const int count = static_cast<int>(rewards.size());

    for (const Ref<DailyLoginLongTermItemView>& item : m_itemViews) Destroy(item->GetSceneObject());
    m_itemViews.clear();
    m_routines.clear();
    // All items are created before the loop that fills them, since each needs the object of the
    // one after it. They are blocked first so that a claim routine started there waits for the
    // bar.
    for (int i = 0; i < count; ++i) {
        const auto item = Instantiate(m_rewardItemTemplate, m_objectLinks.rewardsRoot);
        item->SetBlocked(true);
        m_itemViews.push_back(item);
    }
    for (int i = 0; i < count; ++i) {
        const LongTermReward& reward = rewards[i];
        // A reward whose day is today counts as claimed when no bundle is passed. On day 5 with a
        // bundle, rewards on days 3, 5 and 10 become Claimed, Claiming and Unclaimed, the last
        // with 5 days remaining.
        const ClaimState itemState = played < reward.day              ? ClaimState::Unclaimed
                                     : played == reward.day && bundle ? ClaimState::Claiming
                                                                      : ClaimState::Claimed;
        // The same formula as GetRatio plus half a slot, which puts the item in the middle of its
        // slot: day 5 in the example there sits at 0.5.
        const float position = m_itemRatioSize * (static_cast<float>(i) + 0.5f) +
                               DayShare(reward.day, maxDay) * (1 - m_itemRatioSize * static_cast<float>(count));
        const Ref<SceneObject> next = i + 1 < count ? m_itemViews[i + 1]->GetSceneObject() : nullptr;
        if (const Routine routine = m_itemViews[i]->SetRewards(position, reward, itemState, i == count - 1,
                                                               sequenceConfig, next, bundle, reward.day - played)) {
            m_routines.push_back(routine);
        }
    }

    const Progress progress = ProgressOf(rewards, played, m_itemRatioSize);
    // Yesterday's fill is shown at once, so the bar does not jump when the wait in the routine
    // ends.
    m_objectLinks.progressFiller->SetFillAmount(progress.origin);
    return RunRoutine(this, CoShowProgressBarSequence(currentDayView, progress, std::move(sequenceConfig)));
}

Steps DailyLoginLongTermView::CoShowProgressBarSequence(Ref<Transform> currentDayView, Progress progress,
                                                        DailyLoginLongTermItemView::SequenceConfig config) {
    // Unlike the items, the track is not blocked by UpdateLongTermLoginRewards. A caller that
    // wants the bar to wait has to call SetBlocked(true) itself beforehand.
    co_yield Co::WaitUntil([this] { return !m_block; });
    // Once the last reward's day has passed, both ends are 1 and there is nothing to fill, so the
    // delay, the particle and the fill are skipped. The items are still unblocked below.
    if (std::abs(progress.destination - progress.origin) > std::numeric_limits<float>::min()) {
        co_yield Co::Wait(config.sequenceDelay);
        const Ref<Image> filler = m_objectLinks.progressFiller;
        const Ref<RectTransform> bar = filler->GetRectTransform();
        const Rect rect = bar->GetRect();
        // The particle aims at the end of yesterday's fill, where the bar is about to grow. On a
        // centred bar 400 wide with an origin of 0.38, the local x is -200 + 152 = -48.
        const Vec3 target =
            bar->TransformPoint({rect.Center().x + rect.Min().x + progress.origin * rect.Size().x, rect.Center().y, 0});
        if (config.particleEffect && currentDayView) {
            const Ref<SceneObject> particle = Instantiate(config.particleEffect, this, Keep::Local);
            particle->GetTransform()->SetPosition(currentDayView->Position());
            // The two axes are eased in opposite ways, so the particle sets off sideways and then
            // curves towards the bar. They take equally long, so waiting for one covers both.
            Tween::MoveY(particle, target.y, config.particleFlyDuration).Ease(Ease::InQuad);
            co_yield Co::Wait(Tween::MoveX(particle, target.x, config.particleFlyDuration).Ease(Ease::OutQuad));
            Destroy(particle);
        }
        co_yield Co::Wait(Tween::Value(this, progress.origin, progress.destination, config.fillDuration,
                                       [filler](float fill) {
                                           if (filler) filler->SetFillAmount(fill);
                                       })
                              .Delay(config.fillDelay)
                              .Ease(Ease::InOutSine));
    }
    // This has to come before the wait on m_routines, because those routines are themselves
    // waiting for the block to be lifted.
    for (const Ref<DailyLoginLongTermItemView>& item : m_itemViews) item->SetBlocked(false);
    co_yield Co::Wait(m_routines);
}

void LongTermItemTooltip::Describe(Fields<LongTermItemTooltip>& fields) {
    fields.Base<RewardTilesTooltip>();
}

// remainingDays is the reward's day minus the days played, so a reward on day 10 after 7 played
// days shows 3.
void LongTermItemTooltip::ShowRewards(const LongTermReward& reward, int remainingDays) {
    ShowRewardTiles(reward.rewards);
    SetTagContent("day", remainingDays);
}

Steps LongTermItemTooltip::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    // Takes the first reward as configured and a fixed number of days, so the picture does not
    // depend on the player's progress. Without rewards no screenshot is taken.
    const auto& rewards = Player::Instance()->MasterConfiguration()->economyConfig.longTermLoginBonusConfig.rewards;
    if (rewards.empty()) co_return;
    ShowRewards(rewards.front(), SCREENSHOT_DAYS_REMAINING);
    co_yield TakeScreenshotOf(this, screenshots, "UI/DailyLoginPopup/LongTermItemTooltip",
                              [this] { ForceRefreshLayout(this); });
}

}  // namespace quillby::game
