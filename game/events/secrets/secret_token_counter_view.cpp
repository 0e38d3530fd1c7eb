/*
 * Shows the owned tokens against the price of the next tile and plays the effects of paying for
 * it. RefreshReward sets the price, which caps what SetProgress may show, so the price has to be
 * known first. Inventory updates reach the display directly unless the value is locked; unlocking
 * counts up to the owned amount. The count and the spark's flight both run as tweens on this
 * object and share one handle, while the gift box has tweens of its own.
 */
#include "game/events/secrets/secret_token_counter_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "engine/animation/animation.h"
#include "engine/ui/canvas.h"
#include "game/audio/audio_wrapper.h"
#include "game/backend/case_collections.h"
#include "game/backend/inventory.h"
#include "game/backend/player.h"
#include "game/content/game_data.h"
#include "game/events/secrets/secret_tile_view.h"
#include "game/flow_api/game_flow.h"
#include "game/services/game_events.h"
#include "shared/config/economy/economy_configuration.h"
#include "shared/meta/meta_game.h"

namespace quillby::game {
namespace {

constexpr float GIFT_BOX_PAUSE = 0.3f;
constexpr float GIFT_BOX_FLIGHT = 0.5f;
constexpr int GIFT_BOX_SORTING_ORDER = 12;
constexpr float TRAIL_MIN_DISTANCE = 0.00001f;

}  // namespace

COMPONENT(SecretTokenCounterView);

void SecretTokenCounterView::Describe(Fields<SecretTokenCounterView>& fields) {
    fields.Base<UIView>();
    FIELD(m_tweenTarget);
    FIELD(m_progressBarSpeed);
    FIELD(m_tileTrailSource);
    FIELD(m_tileTrailFx);
    FIELD(m_tileTrailDuration);
    FIELD(m_tileTrailCurveAmount);
    FIELD(m_giftBoxIcon);
    FIELD(m_giftBoxAnimator);
    FIELD(m_toolTipTemplate);
    FIELD(m_toolTipTarget);
    METHOD(OnClicked);
}

int64_t SecretTokenCounterView::RealAmount() {
    return Inventory::GetAmount(TOKEN);
}

bool SecretTokenCounterView::IsAnimating() const {
    // The handle holds the tween started last, so this answers for a tile's spark as well as for a
    // count.
    return m_tween && m_tween.IsRunning();
}

void SecretTokenCounterView::Init(const Quest* quest) {
    m_quest = quest;
    // Comes before SetProgress, which would otherwise cap the tokens at the initial price of 0 and
    // show an empty bar.
    RefreshReward();
    SetProgress(RealAmount());
    EventManager::Register<GameEvents::ConsumableUpdated>(this, &SecretTokenCounterView::OnConsumableUpdated);
}

// The same price as the claim takes: a row by the clues of the secret's collection already found, and a column by
// the tiles already cleared.
void SecretTokenCounterView::RefreshReward() {
    const Ref<meta::MetaGame> metaGame = Player::Instance()->MetaGame();
    const std::optional<QuestState> state = metaGame && m_quest ? metaGame->GetQuestState(m_quest->id) : std::nullopt;
    // Each early return in this method keeps the price and the gift box shown before.
    if (!state) return;
    const auto economy = GameData::Get()->GetEconomyConfiguration();
    // The fallback is a temporary, so the expression yields a vector of its own, which the
    // reference keeps alive until the method ends.
    const auto& rows = economy->secrets ? economy->secrets->grindRewards : std::vector<SecretsGrindRewardHolder>{};
    if (rows.empty()) return;

    // The first item among the quest's rewards leads to the collection. Without a collection the
    // count is 0, which chooses the first row.
    const int itemId = m_quest->rewards && !m_quest->rewards->items.empty() ? m_quest->rewards->items.front() : 0;
    const Collection* collection = metaGame->Progression().FindCollectionForItem(itemId);
    const int collected = collection ? CaseCollections::CountCollectedItems(*collection) : 0;
    // Counts past the table stay on its last row: with 5 rows, 2 found clues choose index 2 and 7
    // choose index 4.
    const auto& row = rows[std::clamp<size_t>(collected, 0, rows.size() - 1)].rewards;
    if (row.empty()) return;
    // A negative count is raised to 0 before it becomes a size_t; converted as it is, it would
    // turn into a huge number and choose the last column.
    const auto& step = row[std::clamp<size_t>(std::max(state->count, 0), 0, row.size() - 1)];
    SetReward(step.requiredTokens, !step.giftBox.empty());
}

void SecretTokenCounterView::SetReward(int64_t requiredProgress, bool givesReward) {
    m_maxProgress = requiredProgress;
    SetTagContent("secretTileAmount", int64_t{1});
    SetTagContent("rewardVisible", givesReward);
}

// Never shows more than the price: the rest waits for the next tile.
void SecretTokenCounterView::SetProgress(int64_t progress) {
    m_currentProgress = std::min(progress, m_maxProgress);
    // With a price of 5, 3 tokens give 0.6 of the bar and 8 tokens give 5/5, a full bar. A price
    // of 0 gives an empty bar instead of a division by zero.
    const float share = m_maxProgress > 0 ? static_cast<float>(m_currentProgress) / m_maxProgress : 0.0f;
    SetTagContent("progress", std::clamp(share, 0.0f, 1.0f));
    SetTagContent("progressText", fmt::format("{0}/{1}", m_currentProgress, m_maxProgress));
}

void SecretTokenCounterView::OnConsumableUpdated() {
    // An update that comes during a lock is not stored; UnlockValue reads the inventory again and
    // so catches up.
    if (!m_isLocked) SetProgress(RealAmount());
}

void SecretTokenCounterView::LockValue(int64_t amount) {
    // A count still running would write over the frozen value on its next step.
    Tween::Cancel(GetSceneObject());
    SetProgress(amount);
    m_isLocked = true;
}

void SecretTokenCounterView::UnlockValue() {
    Tween::Cancel(GetSceneObject());
    m_isLocked = false;
    const int64_t target = std::min(RealAmount(), m_maxProgress);
    // Only a rise is counted up with a sound. With 3 shown, 9 owned and a price of 5 it runs from
    // 3 to 5; an equal or lower amount is set at once.
    if (target > m_currentProgress) {
        AnimateTo(target);
        AudioWrapper::Instance()->PostEvent("sfx/ui/ui_caselist_itemsparkle");
    } else {
        SetProgress(target);
    }
}

TweenHandle SecretTokenCounterView::AnimateTo(int64_t target) {
    target = std::min(target, m_maxProgress);
    const int64_t start = m_currentProgress;
    // The empty handle tells the caller that there is nothing to wait for.
    if (target == start) return {};
    // The speed is in tokens per second: 10 tokens at a speed of 5 take 2 seconds. The lower bound
    // keeps a speed of zero from dividing by zero.
    const float seconds = static_cast<float>(std::abs(target - start)) / std::max(m_progressBarSpeed, 0.001f);
    const Ref<SecretTokenCounterView> self = this;
    m_tween = Tween::Value(GetSceneObject(), 0, 1, seconds,
                           [self, start, target](float t) {
                               // The cast drops the fraction, so whole tokens are shown: from 2 to
                               // 5, halfway, 3 * 0.5 = 1.5 becomes 1 and the counter shows 3. The
                               // completion handler then sets the exact target.
                               if (self) self->SetProgress(start + static_cast<int64_t>((target - start) * t));
                           })
                  .Clock(GameTimeManager::DefaultClock())
                  .OnComplete([self, target] {
                      if (self) self->SetProgress(target);
                  });
    return m_tween;
}

Routine SecretTokenCounterView::AnimateTileTrail(Ref<SecretTileView> target) {
    return RunRoutine(this, CoAnimateTileTrail(target));
}

// A spark runs from the counter to the tile on a bulging path, and the tile clears when it lands.
Steps SecretTokenCounterView::CoAnimateTileTrail(Ref<SecretTileView> target) {
    const Ref<SecretTokenCounterView> self = this;
    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_levelcompleted_turntobooster");
    if (!target) co_return;
    const Vec3 start = m_tileTrailSource ? m_tileTrailSource->Position() : GetTransform()->Position();
    // The tile's depth is replaced by the start's, so the spark flies in one plane and the
    // distance is measured in x and y alone.
    const Vec3 end = target->GetTransform()->Position().WithZ(start.z);
    const float dx = end.x - start.x, dy = end.y - start.y, distance = std::hypot(dx, dy);
    // A unit vector at right angles to the path: for dx 3 and dy 4 the distance is 5 and the
    // normal (-0.8, 0.6, 0). Points that nearly coincide have no direction to divide by.
    const Vec3 normal = distance > TRAIL_MIN_DISTANCE ? Vec3{-dy / distance, dx / distance, 0} : Vec3();

    Ref<SceneObject> trail;
    if (m_tileTrailFx && m_tileTrailSource) {
        trail = Instantiate(m_tileTrailFx, m_tileTrailSource);
        trail->GetTransform()->SetPosition(start);
    }
    const float curve = m_tileTrailCurveAmount;
    m_tween = Tween::Value(GetSceneObject(), 0, 1, m_tileTrailDuration,
                           [trail, start, end, normal, curve](float t) {
                               if (!trail) return;
                               const float along = std::clamp(t, 0.0f, 1.0f);
                               // The sine is 0 at both ends and 1 at halfway, so the path leaves
                               // the start and meets the tile exactly, and is furthest from the
                               // straight line, by the curve amount, in the middle.
                               const Vec3 point = start + (end - start) * along +
                                                  normal * (std::sin(t * std::numbers::pi_v<float>) * curve);
                               trail->GetTransform()->SetPosition(point.WithZ(start.z));
                           })
                  .Ease(Ease::InSine)
                  .Clock(GameTimeManager::DefaultClock());
    co_yield Co::Wait(m_tween);
    // The tile may have been destroyed during the flight. The spark stays until the clearing has
    // finished, and is removed in either case.
    if (target) co_yield Co::Wait(target->Cleared());
    if (trail) Destroy(trail);
}

Routine SecretTokenCounterView::ClaimGiftBox() {
    return RunRoutine(this, CoClaimGiftBox());
}

// The box leaves the counter for the middle of the screen, above the popup, and opens there.
Steps SecretTokenCounterView::CoClaimGiftBox() {
    const Ref<SecretTokenCounterView> self = this;
    const Ref<RectTransform> icon = m_giftBoxIcon;
    if (!icon) co_return;
    // Taken before anything moves, as the same icon is put back here for the next gift.
    const Vec3 home = icon->Position(), scale = icon->LocalScale();
    const Vec3 target = IGameFlow::MapScreenCenter().WithZ(home.z);
    const Ref<Canvas> canvas = icon->GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayer(SortingLayerId::Popup);
    canvas->SetSortingOrder(GIFT_BOX_SORTING_ORDER);
    if (m_giftBoxAnimator) m_giftBoxAnimator->Stop();

    co_yield Co::Wait(GIFT_BOX_PAUSE);
    if (!self || !icon) co_return;
    Clock* clock = GameTimeManager::DefaultClock();
    Tween::MoveX(icon, target.x, GIFT_BOX_FLIGHT).Ease(Ease::InSine).Clock(clock);
    // The two eases bend the flight: halfway through, x has covered about 0.29 of its way and y
    // about 0.71.
    const TweenHandle rise = Tween::MoveY(icon, target.y, GIFT_BOX_FLIGHT).Ease(Ease::OutSine).Clock(clock);
    // A box that is not shown plays no animation, which would never end: its flight is waited for instead.
    if (m_giftBoxAnimator && m_giftBoxAnimator->IsActiveAndEnabled() && m_giftBoxAnimator->Play()) {
        co_yield Co::Wait(m_giftBoxAnimator);
    } else {
        co_yield Co::Wait(rise);
    }
    if (!self || !icon) co_return;
    // The clip may end before the flight does, and a move still running would pull the icon away
    // from home again.
    Tween::Cancel(icon);
    icon->SetPosition(home);
    icon->SetLocalScale(scale);
    canvas->SetOverrideSorting(false);
    // Hides the box until RefreshReward finds another one in the next step.
    SetTagContent("rewardVisible", false);
}

Ref<SceneObject> SecretTokenCounterView::CreateTooltip(Ref<SceneObject> tooltipTemplate, Ref<SceneElement> target) {
    return m_tooltip.ShowTooltip(tooltipTemplate, target);
}

// A tooltip that outlived its counter would keep its wait for a touch.
void SecretTokenCounterView::OnDestroyed() {
    m_tooltip.DisposeTooltip();
}

}  // namespace quillby::game
