/*
 * Draws the track of wins, moves its fill and hands out the reward of a goal reached. Both entry
 * points turn wins into a share of the last goal, count the goals already claimed, hide those
 * boxes and place the others; they differ in what follows. The banner animates from the wins
 * before the level to the wins now, while the popup bounces a box and opens its reward. Boxes are
 * matched to goals by index, so goals must come in rising order of level. The coroutines get
 * numbers and boxes, never the span of goals, which owns nothing and could be gone before they
 * finish.
 */
#include "game/events/zudez_izad/zudez_izad_personal_goal_view.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "game/backend/player.h"
#include "game/content/localization/localization_screenshots.h"
#include "game/widgets/boxed_reward_popup.h"
#include "game/widgets/reward_item_view.h"
#include "shared/meta/meta_game.h"
#include "shared/meta/operations/event_operations.h"

namespace quillby::game {

namespace {

constexpr float BOUNCE_SCALE = 1.2f;
constexpr float BOUNCE_SECONDS = 0.22f;
constexpr float BOUNCE_DELAY_SECONDS = 0.05f;
constexpr float COMPLETE_SECONDS = 0.15f;
constexpr float PROGRESS_DELAY_SECONDS = 0.5f;
constexpr float STEP_PAUSE_SECONDS = 0.1f;
constexpr float STEP_SECONDS = 0.2f;
constexpr float AFTER_BOUNCE_SECONDS = 0.25f;
constexpr float FADE_OUT_SECONDS = 0.5f;
constexpr float FADE_IN_SECONDS = 0.3f;
constexpr int SCREENSHOT_MISSING_WINS = 5;

// The part of the track that is filled, from 0 to 1: 7 wins of 20 give 0.35, and 25 of 20 give 1.
// A maximum below 1 counts as 1, so there is no division by zero.
float Share(int wins, int maxWins) {
    return std::clamp(static_cast<float>(wins) / static_cast<float>(std::max(maxWins, 1)), 0.0f, 1.0f);
}

}  // namespace

// Empty when there is no meta game or no such bundle. Start rewards share the source type with
// goal rewards, so they have to be filtered out one by one.
std::optional<ItemBundle> ZudezIzadPersonalGoalView::PendingGoalReward() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (!metaGame) return std::nullopt;
    for (ItemBundle& bundle : metaGame->GetBundles(ItemBundle::SourceType::ZudezIzadPersonalGoal)) {
        if (!meta::ZudezIzadProgressOperation::IsStartReward(bundle)) return std::move(bundle);
    }
    return std::nullopt;
}

COMPONENT(ZudezIzadItemTooltip);
COMPONENT(ZudezIzadRewardItemView);
COMPONENT(ZudezIzadPersonalGoalView);

TweenHandle BounceRewardBox(Ref<SceneElement> box) {
    return Tween::Scale(box, BOUNCE_SCALE, BOUNCE_SECONDS)
        .From(Vec3::ONE)
        .Delay(BOUNCE_DELAY_SECONDS)
        .PingPong(2)
        .Ease(Ease::InOutSine)
        .Clock(GameTimeManager::DefaultClock());
}

void ZudezIzadItemTooltip::Describe(Fields<ZudezIzadItemTooltip>& fields) {
    fields.Base<RewardTilesTooltip>();
}

void ZudezIzadItemTooltip::ShowRewards(std::span<const ConsumableBalance> rewards, int remainingMedals) {
    ShowRewardTiles(rewards);
    SetTagContent("medals", static_cast<int64_t>(remainingMedals));
}

Steps ZudezIzadItemTooltip::CoIterateLocalizationScreenshotContent(Ref<LocalizationScreenshots> screenshots) {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    if (metaGame) {
        const auto& goals = metaGame->MasterConfig().economyConfig.zudezIzadConfig.ZudezIzadPersonalGoals;
        if (!goals.empty()) ShowRewards(goals.front().rewards.consumables, SCREENSHOT_MISSING_WINS);
    }
    // The tooltip is laid out again through this callback, because text in another language takes
    // a different amount of room.
    const auto onLocaleChange = [this] { ForceRefreshLayout(this); };
    co_yield TakeScreenshotOf(this, screenshots, "UI/ZudezIzad/ZudezIzadItemTooltip", {this, onLocaleChange});
}

void ZudezIzadRewardItemView::Describe(Fields<ZudezIzadRewardItemView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_rewardContentTooltip);
    METHOD(Clicked);
}

void ZudezIzadRewardItemView::SetRewards(std::span<const ConsumableBalance> rewards, int remainingProgress) {
    // A tooltip still open for the old rewards is disposed of before its state is replaced. Having
    // a state is also what makes the box answer a tap.
    if (m_tooltipState) m_tooltipState->DisposeTooltip();
    m_tooltipState = std::make_unique<TooltipState>();
    // The span belongs to the caller, and the rewards are needed later, at the tap, so they are
    // copied.
    m_rewards.assign(rewards.begin(), rewards.end());
    m_remainingProgress = remainingProgress;
}

void ZudezIzadRewardItemView::Clicked() {
    // A box already reached, or one on the banner, has no rewards to tell of.
    if (!m_tooltipState) return;
    const Ref<SceneObject> tooltip = m_tooltipState->ShowTooltip(m_rewardContentTooltip, this);
    if (!tooltip) return;
    if (const Ref<ZudezIzadItemTooltip> view = tooltip->GetComponent<ZudezIzadItemTooltip>()) {
        view->ShowRewards(m_rewards, m_remainingProgress);
    }
    // Its width follows the rewards, so it is moved in once they are in: within the popup's panel, which a tooltip
    // under the last box would reach past, and within the screen.
    ForceRefreshLayout(tooltip);
    const Ref<RectTransform> shown = RectTransform::Of(tooltip);
    const Ref<ZudezIzadPersonalGoalView> track = GetComponentInParent<ZudezIzadPersonalGoalView>();
    if (const Ref<CanvasGroup> panel = track ? track->ParentPopupCanvasGroup() : nullptr) {
        MoveInside(shown, RectTransform::Of(panel)->WorldRect());
    }
    // The screen comes last, so it has the final say if the panel itself reaches past the edge.
    KeepOnScreen(shown);
}

void ZudezIzadPersonalGoalView::ObjectLinks::Describe(Fields<ObjectLinks>& fields) {
    FIELD(rewards);
    FIELD(progressFiller);
    FIELD(completedText);
    FIELD(progressText);
    FIELD(parentPopupCanvasGroup);
}

void ZudezIzadPersonalGoalView::Describe(Fields<ZudezIzadPersonalGoalView>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_objectLinks);
}

void ZudezIzadPersonalGoalView::SetFill(float fill) {
    if (m_objectLinks.progressFiller) m_objectLinks.progressFiller->SetFillAmount(fill);
}

// Null for an index outside the boxes as well as for an unset box, so callers need only the one
// check.
Ref<ZudezIzadRewardItemView> ZudezIzadPersonalGoalView::Box(int index) const {
    const auto& boxes = m_objectLinks.rewards;
    return index >= 0 && index < static_cast<int>(boxes.size()) ? boxes[index] : nullptr;
}

// Hides the first boxes, as goals are claimed in order. Nothing in this view shows a box again, so
// a count that is too high cannot be undone by a later call.
void ZudezIzadPersonalGoalView::HideClaimedBoxes(int claimed) {
    const int count = std::min(claimed, static_cast<int>(m_objectLinks.rewards.size()));
    for (int i = 0; i < count; ++i) {
        if (const auto box = Box(i)) box->SetActive(false);
    }
}

void ZudezIzadPersonalGoalView::PlaceBoxes(std::span<const LevelBasedConsumableBalance> goals) {
    if (goals.empty()) return;
    const float last = static_cast<float>(std::max(goals.back().level, 1));
    const int count = std::min(static_cast<int>(m_objectLinks.rewards.size()), static_cast<int>(goals.size()));
    // The view's last box keeps the place it was laid out with. The others get their goal's share
    // of the last level as horizontal anchors: goals at 5, 10 and 20 put the first two at 0.25 and
    // 0.5. Their vertical anchors stay as they were.
    for (int i = 0; i + 1 < static_cast<int>(m_objectLinks.rewards.size()) && i < count; ++i) {
        const Ref<RectTransform> rect = Box(i) ? Box(i)->GetTransform().As<RectTransform>() : nullptr;
        if (!rect) continue;
        const float x = static_cast<float>(goals[i].level) / last;
        rect->SetAnchors({x, rect->AnchorMin().y}, {x, rect->AnchorMax().y});
    }
}

void ZudezIzadPersonalGoalView::SetBoxContent(std::span<const LevelBasedConsumableBalance> goals, int currentWins) {
    const int count = std::min(static_cast<int>(m_objectLinks.rewards.size()), static_cast<int>(goals.size()));
    for (int i = 0; i < count; ++i) {
        // Goals already reached are passed over, which leaves their boxes without an answer to a
        // tap. With 8 wins and goals at 5, 10 and 20, the second box tells of 2 wins still to go
        // and the third of 12.
        if (goals[i].level > currentWins && Box(i)) {
            Box(i)->SetRewards(goals[i].rewards.consumables, goals[i].level - currentWins);
        }
    }
}

void ZudezIzadPersonalGoalView::SetPersonalGoalViewBannerState(int currentWins, int maxWins, int winsGained,
                                                               std::span<const LevelBasedConsumableBalance> goals,
                                                               float delay) {
    // This fill is what stays when the track was complete before the level; otherwise the
    // animation sets the fill back to its origin.
    SetFill(Share(currentWins, maxWins));
    if (m_objectLinks.completedText) m_objectLinks.completedText->SetActive(false);
    if (m_objectLinks.progressText) m_objectLinks.progressText->SetActive(false);
    const int winsBefore = currentWins - winsGained;
    const int claimed =
        static_cast<int>(std::ranges::count_if(goals, [&](const auto& goal) { return goal.level <= winsBefore; }));
    // The first goal that this level reached, if there is one. With goals at 5, 10 and 20, going
    // from 8 wins to 11 leaves one goal claimed and finds the one at 10, whose box is then Box(1).
    const auto reached = std::ranges::find_if(
        goals, [&](const auto& goal) { return winsBefore < goal.level && goal.level <= currentWins; });
    HideClaimedBoxes(claimed);
    PlaceBoxes(goals);
    // Only a track whose boxes were all reached before this level is shown as completed at once. A
    // level that reaches the last goal still gets its animation.
    if (claimed == static_cast<int>(m_objectLinks.rewards.size())) {
        RunRoutine(this, CoComplete(delay));
        return;
    }
    // Both counts are capped, so wins beyond the last goal add no steps: from 18 to 23 of 20 there
    // are 2.
    const int steps = std::min(currentWins, maxWins) - std::min(winsBefore, maxWins);
    const bool hasReached = reached != goals.end();
    RunRoutine(this, CoAnimateProgress(steps, Share(winsBefore, maxWins), Share(currentWins, maxWins),
                                       hasReached ? Box(claimed) : nullptr,
                                       hasReached ? reached->level - winsBefore - 1 : -1, delay));
}

int ZudezIzadPersonalGoalView::ShowStanding(int currentWins, int maxWins,
                                            std::span<const LevelBasedConsumableBalance> goals,
                                            int claimableRewardsCount) {
    SetFill(Share(currentWins, maxWins));
    if (m_objectLinks.completedText) m_objectLinks.completedText->SetActive(false);
    const int reached =
        static_cast<int>(std::ranges::count_if(goals, [&](const auto& goal) { return goal.level <= currentWins; }));
    // A goal reached but not yet handed out keeps its box. With 12 wins, goals at 5, 10 and 20 and
    // one reward waiting, 2 are reached and 1 is claimed, so only the first box goes. The result
    // never drops below zero, even if more rewards wait than goals are reached.
    const int claimed = std::max(reached - claimableRewardsCount, 0);
    HideClaimedBoxes(claimed);
    PlaceBoxes(goals);
    SetBoxContent(goals, currentWins);
    return claimed;
}

Routine ZudezIzadPersonalGoalView::SetPersonalGoalViewPopupState(int currentWins, int maxWins,
                                                                 std::span<const LevelBasedConsumableBalance> goals,
                                                                 int claimableRewardsCount) {
    const int claimed = ShowStanding(currentWins, maxWins, goals, claimableRewardsCount);
    const int reached =
        static_cast<int>(std::ranges::count_if(goals, [&](const auto& goal) { return goal.level <= currentWins; }));
    const int boxes = static_cast<int>(m_objectLinks.rewards.size());
    // With every box claimed there is nothing to hand out. The completed text appears without
    // delay, and the caller gets an empty routine.
    if (claimed == boxes) {
        RunRoutine(this, CoComplete(0));
        return {};
    }
    const int lastBox = boxes - 1;
    // Runs over the goals reached but not claimed: with 2 reached and 1 claimed, only k = 1, the
    // second box.
    for (int k = claimed; k < reached && k < boxes; ++k) {
        const bool hasNext = k == claimableRewardsCount - 1 && claimableRewardsCount - 1 < lastBox;
        m_routine = RunRoutine(this, CoDisplayRewards(Box(k), hasNext ? Box(claimableRewardsCount) : nullptr));
        if (k == lastBox) m_routine = RunRoutine(this, CoComplete(0));
    }
    return m_routine;
}

Steps ZudezIzadPersonalGoalView::CoComplete(float delay) {
    co_yield Co::Wait(delay);
    const Ref<SceneObject> text = m_objectLinks.completedText;
    if (!text) co_return;
    text->SetActive(true);
    co_yield Co::Wait(Tween::Scale(text, 1, COMPLETE_SECONDS)
                          .From(Vec3())
                          .Ease(Ease::InOutCubic)
                          .Clock(GameTimeManager::DefaultClock()));
}

Steps ZudezIzadPersonalGoalView::CoAnimateProgress(int steps, float origin, float destination,
                                                   Ref<ZudezIzadRewardItemView> bounced, int bounceStep, float delay) {
    // The fill goes back to where it stood before the level and rests there through the delay, so
    // the player sees the starting point.
    SetFill(origin);
    co_yield Co::Wait(delay + PROGRESS_DELAY_SECONDS);
    if (origin == destination || steps <= 0) {
        co_yield nullptr;
        co_return;
    }
    float fill = origin;
    for (int i = 0; i < steps; ++i) {
        if (i > 0) co_yield Co::Wait(STEP_PAUSE_SECONDS);
        // Each target is worked out from the origin rather than from the last step, so rounding
        // does not add up. From 0.4 to 0.55 in 3 steps the targets are 0.45, 0.5 and 0.55.
        const float target = origin + (destination - origin) * static_cast<float>(i + 1) / static_cast<float>(steps);
        co_yield Co::Wait(Tween::Value(this, fill, target, STEP_SECONDS, {this, &ZudezIzadPersonalGoalView::SetFill})
                              .Ease(Ease::InOutSine)
                              .Clock(GameTimeManager::DefaultClock()));
        fill = target;
        // The fill waits for the bounce, so the box answers at the moment its goal is met and the
        // remaining steps follow.
        if (bounced && i == bounceStep) co_yield Co::Wait(BounceRewardBox(bounced));
    }
    co_yield nullptr;
}

Steps ZudezIzadPersonalGoalView::CoDisplayRewards(Ref<ZudezIzadRewardItemView> rewardBox,
                                                  Ref<ZudezIzadRewardItemView> nextRewardBox) {
    if (rewardBox) co_yield Co::Wait(BounceRewardBox(rewardBox));
    co_yield Co::Wait(AFTER_BOUNCE_SECONDS);
    // The reward is looked up here, after the bounce, and not passed in. If none is waiting, the
    // panel does not fade and no popup opens.
    if (const auto bundle = PendingGoalReward()) {
        const Ref<CanvasGroup> group = m_objectLinks.parentPopupCanvasGroup;
        const auto clock = GameTimeManager::DefaultClock();
        // The fade-out is not waited for, so the reward popup opens while the panel is still
        // fading.
        if (group) Tween::Alpha(group, 0, FADE_OUT_SECONDS).Clock(clock);
        if (const Ref<BoxedRewardPopup> popup = PopupHost::Show<BoxedRewardPopup>()) {
            popup->SetContentType(BoxedRewardPopup::ContentType::ZudezIzadPersonalGoal)
                .SetRewards(bundle->consumables, nullptr)
                .SetClaimBundle(*bundle, true, std::string("Popup"), 20);
            if (rewardBox) popup->SetOverrideRewardBox(rewardBox->GetTransform(), false);
            co_yield Co::Wait(popup.As<Popup>());
        }
        // This stands outside the popup's check, so the panel comes back even when the popup could
        // not be shown.
        if (group) co_yield Co::Wait(Tween::Alpha(group, 1, FADE_IN_SECONDS).Clock(clock));
    }
    if (nextRewardBox) co_yield Co::Wait(BounceRewardBox(nextRewardBox));
}

}  // namespace quillby::game
