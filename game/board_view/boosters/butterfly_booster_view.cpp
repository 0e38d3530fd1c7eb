/*
 * Draws each bolt of the lightning booster as a plane and gives the base class its own timings.
 * CoActivated picks the skin of the combination before it hands over to the base class. For a
 * bolt, CoFireLightning launches the plane, waits on the board's clock until Fly has brought it to
 * the target, and then calls Land. Fly moves it in a straight line or along a CirclingPath, which
 * blends a straight route with a circle.
 */
#include "game/board_view/boosters/butterfly_booster_view.h"

#include "game/board_view/grid_view.h"
#include "game/board_view/visuals/common/animation_visuals.h"
#include "game/content/game_data.h"
#include "shared/board/boosters/activation_delay.h"

namespace quillby::game {

namespace {

// The start and both kinds of flight use this depth, so the plane keeps it from take-off to
// landing.
constexpr float FLIGHT_Z = -5;

// Leaves with a hop, swings onto a circle, is fully on that half-way, and leaves it for the target.
class CirclingPath {
public:
    CirclingPath(Vec2 start, Vec2 target, Vec2 centre, const ButterflyBoosterView::AnimationConfig& config)
        : m_start(start), m_target(target), m_centre(centre), m_config(config) {
        // A start in the very centre has no direction of its own, so up stands in for it, as down
        // does for the target below.
        m_startAngle = (start == centre ? Vec2::UP : start - centre).Angle();
        // At turns by the sweep plus 90, so the 270 makes the circle end on the target's side.
        // With the target 90 degrees on from the start, the sweep is 360 and the last turn 450,
        // which is 90 again.
        m_sweep = DeltaAngle(m_startAngle, (target == centre ? Vec2::DOWN : target - centre).Angle()) + 270;
        // An entry point less than one unit to the side of the start is swapped for the one a
        // quarter turn further on.
        const float entryTurn = std::abs(OnCircle(90).x - start.x) < 1 ? 180 : 90;
        // Keeps the exit more than 80 degrees from the entry. Entry 90 and sweep 180 are only 90
        // apart, so the exit goes to 360; with sweep 270 it stays there.
        const float exitTurn = std::abs(DeltaAngle(entryTurn, m_sweep)) < 100 ? m_sweep + 180 : m_sweep;
        m_entry = OnCircle(entryTurn);
        m_exit = OnCircle(exitTurn);
    }

    Vec2 At(float t) const {
        // This jumps from the entry to the exit at half-time. It does not show, because the pull
        // is 1 there and the circle alone counts.
        const Vec2 straight = t < 0.5f ? Lerp(m_start, m_entry, 2 * t) : Lerp(m_exit, m_target, 2 * t - 1);
        // With a lift timing of 0.1 the hop peaks at 0.1, is down to half at 0.55 and is gone at
        // the target. A timing of 0 skips the first branch, and so the division.
        const float rise = t < m_config.liftTiming ? ApplyEase(Ease::OutQuad, t / m_config.liftTiming)
                                                   : 1 - InverseLerp(m_config.liftTiming, 1, t);
        // Squared below, it is 0 at both ends, a half at a quarter of the way and 1 half-way.
        const float pull = std::sin(PI * t);
        return Lerp(straight + Vec2::UP * (rise * m_config.lift), OnCircle(m_sweep * t + 90), pull * pull);
    }

private:
    Vec2 OnCircle(float turn) const {
        return m_centre + Vec2::RIGHT.Rotated(m_startAngle + turn) * m_config.circleRadius;
    }

    Vec2 m_start;
    Vec2 m_target;
    Vec2 m_centre;
    ButterflyBoosterView::AnimationConfig m_config;
    float m_startAngle = 0;
    float m_sweep = 0;
    Vec2 m_entry;
    Vec2 m_exit;
};

}  // namespace

COMPONENT(ButterflyBoosterView);

void ButterflyBoosterView::AnimationConfig::Describe(Fields<AnimationConfig>& fields) {
    FIELD(type);
    FIELD(circleRadius);
    FIELD(lift);
    FIELD(liftTiming);
}

void ButterflyBoosterView::Describe(Fields<ButterflyBoosterView>& fields) {
    fields.Base<LightningBoosterView>();
    FIELD(m_animationConfig);
}

void ButterflyBoosterView::PostInit(MatchGroup group) {
    LightningBoosterView::PostInit(group);
    // Drops the skin that an earlier combination may have left.
    ShowCombination(BoosterCombinations::None);
}

void ButterflyBoosterView::ShowCombination(BoosterCombinations combination) const {
    if (const auto visuals = GetVisual<AnimationVisuals>()) visuals->SetSkin(NameOf(combination));
}

int ButterflyBoosterView::ExplodeDelaySteps() const {
    const CoreConfiguration& core = m_gridView->PlayedCoreConfiguration();
    return ComponentSetting(ComponentType::BoosterButterfly, rules::TimingVariantKey("explodeDelaySteps", core));
}

int ButterflyBoosterView::HitDelaySteps() const {
    // This sets the flight time too, since BoltDuration returns the whole ActivationDuration,
    // which is these steps in seconds.
    return GameData::Get()->IsLegacy() ? ComponentSetting(ComponentType::BoosterButterfly, "hitDelaySteps") : 1;
}

Steps ButterflyBoosterView::CoActivated(BoosterCombinations combination, bool willActivateAgain) {
    ShowCombination(combination);
    co_yield LightningBoosterView::CoActivated(combination, willActivateAgain);
}

auto ButterflyBoosterView::GetLightningFx(MatchGroup /*group*/) const -> const LightningFX* {
    return LightningBoosterView::GetLightningFx(MatchGroup::None);
}

Steps ButterflyBoosterView::CoFireLightning(Bolt bolt) {
    const LightningFX* fx = GetLightningFx(Group());
    // The group is ignored by the override above, so this happens when there is no entry for None.
    if (!fx) {
        Log::Error("Missing lightning fx for group: {}", Group());
        co_return;
    }
    const Vec3 start = GetTransform()->LocalPosition().WithZ(FLIGHT_Z);
    const Ref<SceneObject> plane = LaunchTrail(*fx, start);
    if (const auto skinned = plane->GetComponent<SkinnedObject>()) skinned->SetSkin(NameOf(bolt.combination));
    const Ref<Skeleton> skeleton = plane->GetComponentInChildren<Skeleton>();
    if (skeleton) {
        skeleton->SetAnimation(0, "Flying", false);
        skeleton->Advance(0);
    }

    co_yield Co::Wait(Fly(plane, start.XY(), TargetPosition(bolt).XY(), bolt.duration).Clock(GridClock()));

    // With a skeleton the plane stays visible to play its end; without one there is nothing to
    // play, so it is hidden.
    if (skeleton) {
        skeleton->SetAnimation(0, "Detonate", false);
    } else {
        plane->SetActive(false);
    }
    PostSound("sfx/gameplay/special_plane_hit", this);
    Land(bolt, *fx, plane);
}

TweenHandle ButterflyBoosterView::Fly(Ref<SceneObject> plane, Vec2 start, Vec2 target, float duration) const {
    if (m_animationConfig.type == AnimationType::Straight) {
        return Tween::MoveLocal(plane, Vec3(target, FLIGHT_Z), duration).Ease(Ease::InOutSine);
    }
    const CirclingPath path(start, target, m_gridView->VisibleCenter().XY(), m_animationConfig);
    // The tween outlives this call, so it holds the path by value. The circle's centre is the one
    // read at take-off.
    return Tween::Value(plane, 0, 1, duration, [plane, path](float t) {
        plane->GetTransform()->SetLocalPosition(Vec3(path.At(t), FLIGHT_Z));
    });
}

}  // namespace quillby::game
