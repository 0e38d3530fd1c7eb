// The star system's end of the level completed popup: the star, and the coins with it, fly into counters of its own.

#include <numbers>

#include "engine/animation/animation.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/level_ui/popups/level_completed_popup.h"
#include "game/widgets/consumable_amount_label.h"
#include "game/widgets/reward_flight.h"
#include "game/widgets/reward_item_view.h"

namespace quillby::game {

void LevelCompletedPopup::StarSystemAnimation::Describe(Fields<StarSystemAnimation>& fields) {
    FIELD(star);
    FIELD(starTrail);
    FIELD(starDuration);
    FIELD(starEndScale);
    FIELD(starLoopRadius);
    FIELD(coinDuration);
    FIELD(coinEndScale);
    FIELD(disappearDelay);
    FIELD(preRewards);
    FIELD(disappear);
}

// For t from 0 to 1 the path is start + (1 - t) * loop + t * t * offset. The loop is three
// quarters of a circle whose centre lies one radius below the start, and it fades as the pull of
// the counter grows. With radius 10 and offset (100, 200), t 0.5 gives a theta of -pi/4, a loop of
// about (7.1, -17.1) and a star at start + (28.5, 41.5). The loop drops out at both ends, which
// leaves start at 0 and start + offset at 1.
Vec2 LevelCompletedPopup::StarFlightPosition(Vec2 start, Vec2 offset, float radius, float t) {
    const float theta = std::numbers::pi_v<float> * (0.5f - 1.5f * t);
    const float blend = std::clamp(t, 0.f, 1.f);
    const Vec2 loop{radius * std::cos(theta), radius * (std::sin(theta) - 1)};
    return start + loop + blend * (offset * t - loop);
}

// The star, and the coins with it, fly into counters of the popup's own before it goes.
Steps LevelCompletedPopup::CoDisappearWithStar() {
    const StarSystemAnimation& settings = m_starSystemAnimation;
    if (settings.star) {
        const Ref<Canvas> starCanvas = settings.star->GetSceneObject()->GetOrAddComponent<Canvas>();
        starCanvas->SetOverrideSorting(true);
        starCanvas->SetSortingLayer(SortingLayerId::PopupFx);
    }
    if (settings.starTrail) settings.starTrail->SetEmitting(true);

    const auto coins = std::ranges::find(m_levelRewards.consumables, ConsumableType::Coins, &ConsumableBalance::type);
    const int64_t coinAmount = coins != m_levelRewards.consumables.end() ? coins->amount : 0;
    RewardFlight::Rewards counted{.stars = 1};
    // Coins are locked only when there are some, because only then does a coin flight run to
    // unlock them.
    if (coinAmount > 0) counted.coins = coinAmount;

    const Ref<RewardFlight> counters = RewardFlight::CreateCounters(this, false, true, true);
    counters->SetInputEnabled(false);
    // The values are locked before the counters appear, and each flight lifts its own lock on
    // landing, so the gain is not shown ahead of it.
    counters->LockValues(counted);
    // Started before the clip so that the two overlap, then waited for below, since the flights
    // read the counters' positions only once, when they set out.
    const Routine appear = counters->Appear();
    if (m_animator && m_animator->HasClip(settings.preRewards)) {
        m_animator->Play(settings.preRewards);
        co_yield Co::Wait(m_animator);
    }
    co_yield Co::WaitOrContinue(appear);

    // The coins fly alongside the star and are not waited for: with the default times they need 1
    // second, against 1 for the star plus the 0.5 of disappearDelay.
    if (coinAmount > 0) RunRoutine(this, CoAnimateCoinsToHUD(counters));
    co_yield CoAnimateStarToHUD(counters);

    co_yield Co::Wait(settings.disappearDelay);
    const Routine disappear = counters ? counters->Disappear() : Routine();
    if (m_animator && m_animator->HasClip(settings.disappear)) {
        m_animator->Play(settings.disappear);
        co_yield Co::Wait(m_animator);
    }
    co_yield Co::WaitOrContinue(disappear);
}

Steps LevelCompletedPopup::CoAnimateStarToHUD(Ref<RewardFlight> counters) {
    const StarSystemAnimation& settings = m_starSystemAnimation;
    const Ref<ConsumableAmountLabel> starCounter = counters ? counters->StarCounter() : nullptr;
    if (!settings.star || !starCounter || !starCounter->TweenTarget()) co_return;

    const Ref<RectTransform> star = settings.star;
    const Vec3 start = star->Position();
    const Vec3 target = starCounter->TweenTarget()->Position();
    const Vec2 offset = target.XY() - start.XY();
    const float radius = settings.starLoopRadius;
    // The two full turns and the scaling last as long as the flight, so waiting for the flight
    // alone is enough.
    Tween::RotateZ(star, -720, settings.starDuration).Ease(Ease::OutCubic);
    Tween::Scale(star, settings.starEndScale, settings.starDuration).Ease(Ease::OutSine);
    co_yield Co::Wait(Tween::Value(star, 0, 1, settings.starDuration, [star, start, offset, radius](float t) {
                          const Vec2 at = StarFlightPosition(start.XY(), offset, radius, t);
                          // The star keeps its own depth, as the path is worked out in x and y
                          // only.
                          if (star) star->SetPosition({at.x, at.y, start.z});
                      }).Ease(Ease::InSine));
    if (starCounter) {
        starCounter->SpawnHitParticles(SortingLayerId::PopupFx);
        starCounter->UnlockValue();
    }
    if (star) star->GetSceneObject()->SetActive(false);
}

Steps LevelCompletedPopup::CoAnimateCoinsToHUD(Ref<RewardFlight> counters) {
    const StarSystemAnimation& settings = m_starSystemAnimation;
    const Ref<ConsumableAmountLabel> coinCounter = counters ? counters->CoinCounter() : nullptr;
    const Ref<RewardItemView> tile =
        m_rewardContainerStar ? m_rewardContainerStar->GetComponentInChildren<RewardItemView>() : nullptr;
    if (!tile || !coinCounter || !coinCounter->TweenTarget()) co_return;

    tile->ShowTrail(SortingLayerId::PopupFx);
    if (const Ref<Animation> clip = tile->GetComponent<Animation>(); clip && clip->HasClip("flyToHud"))
        clip->Play("flyToHud");
    const Vec3 start = tile->GetTransform()->Position();
    const Vec2 offset = coinCounter->TweenTarget()->Position().XY() - start.XY();
    Tween::Scale(tile, settings.coinEndScale, settings.coinDuration).Ease(Ease::InSine);
    // x follows t and y its fourth power, so the tile moves sideways first and makes up the height
    // late: at t 0.5 it has covered half of x but only 1/16 of y, and at 1 it meets the counter.
    co_yield Co::Wait(Tween::Value(tile, 0, 1, settings.coinDuration, [tile, start, offset](float t) {
                          if (tile) {
                              tile->GetTransform()->SetPosition(
                                  {start.x + offset.x * t, start.y + offset.y * t * t * t * t, start.z});
                          }
                      }).Ease(Ease::InSine));
    // The counter or the tile may have been destroyed during the flight, so each is checked on its
    // own.
    if (coinCounter) {
        coinCounter->SpawnHitParticles(SortingLayerId::PopupFx);
        coinCounter->UnlockValue();
    }
    if (tile) tile->SetActive(false);
}

}  // namespace quillby::game
