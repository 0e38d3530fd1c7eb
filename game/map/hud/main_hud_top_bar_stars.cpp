// The star that pays for a quest, flying from the star counter to the quest's hotspot.
#include "game/audio/audio_wrapper.h"
#include "game/map/hud/main_hud_top_bar.h"
#include "game/widgets/consumable_amount_label.h"
#include "game/widgets/reward_item_view.h"
#include "game/widgets/star_system.h"

namespace quillby::game {

// Blends from a drop to the straight way during the first third. With start (0, 0), diff (3, 6)
// and an offset of 2, t = 1/6 gives (-0.25, 0) and t = 0.5 gives (-0.5, 3). At t = 1 the sine is
// zero, so the star arrives at (3, 6).
Vec3 MainHUDTopBar::StarFlightPoint(Vec3 start, Vec3 diff, float curveOffset, float t) {
    const float blend = std::clamp(3 * t, 0.0f, 1.0f);
    const Vec2 dropped{start.x, start.y - 6 * t};
    const Vec2 straight{start.x + diff.x * t, start.y + diff.y * t};
    return {
        dropped.x + blend * (straight.x - dropped.x) - blend * curveOffset * std::sin(std::numbers::pi_v<float> * t),
        dropped.y + blend * (straight.y - dropped.y), start.z};
}

Routine MainHUDTopBar::UnlockWithStars(int stars, Ref<IStarPaidHotspot> hotspot, Callback<> callback) {
    // With nowhere to fly from or to, the callback still runs, at once, so the caller is not left
    // waiting.
    if (!hotspot || !hotspot->StarTweenTarget() || !m_starCounter) {
        callback();
        return {};
    }
    return RunRoutine(this, CoUnlockWithStars(stars, hotspot, std::move(callback)));
}

// It drops a little as it leaves the counter, then follows the straight way with a swing to the left that is widest
// halfway and gone on arrival.
Steps MainHUDTopBar::CoUnlockWithStars(int stars, Ref<IStarPaidHotspot> hotspot, Callback<> callback) {
    const StarAnimationConfig& config = m_starAnimationConfig;
    const Ref<RectTransform> from = m_starCounter->TweenTarget();
    const Ref<RectTransform> to = hotspot->StarTweenTarget();
    // Both layouts are brought up to date before their positions are read, because the path is
    // fixed here and does not follow the hotspot later.
    ForceRefreshLayout(from);
    ForceRefreshLayout(to);
    const Vec3 start = from->Position(), diff = to->Position() - start;

    const Ref<RewardItemView> star = Instantiate(m_rewardItemTemplate, m_rewardContainer);
    const Ref<Transform> transform = star->GetTransform();
    transform->SetPosition(start);
    transform->SetLocalScale(Vec3::ONE * config.starScale * 0.1f);
    star->SetConsumable({ConsumableType::Stars, 1}, false);
    star->ShowTrail();

    // The swing grows with the sideways distance: a diff.x of -4 and a curveAmount of 1 give 3.
    const float curveOffset = std::abs(diff.x) / 2 + config.curveAmount;
    Clock* clock = GameTimeManager::DefaultClock();
    // Growing and spinning run beside the flight; only the flight is waited for.
    Tween::Scale(transform, config.starScale, 0.15f).Ease(Ease::OutSine).Clock(clock);
    Tween::RotateZ(transform, -720, config.flyDuration).Ease(Ease::OutCubic).Clock(clock);
    co_yield Co::Wait(Tween::Value(transform, 0, 1, config.flyDuration,
                                   [transform, start, diff, curveOffset](float t) {
                                       if (transform)
                                           transform->SetPosition(StarFlightPoint(start, diff, curveOffset, t));
                                   })
                          .Ease(Ease::InQuad)
                          .Clock(clock));
    Destroy(star.As<SceneElement>()->GetSceneObject());

    AudioWrapper::Instance()->PostEvent("sfx/ui/ui_star_use");
    // One star flies whatever the price; the number matters only here. The hotspot may have gone
    // meanwhile, and the callback runs even then.
    if (hotspot) co_yield Co::Wait(hotspot->AnimateStarsPaid(stars));
    callback();
}

}  // namespace quillby::game
