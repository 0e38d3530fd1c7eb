/*
 * Advances a plane's position, velocity and altitude by one time step towards a movable target.
 * Step measures the approach once, derives the new speed from it, turns the velocity towards the
 * target and then moves. Braking for a target is remembered along with the speed at that moment,
 * which keeps the plane from speeding up again straight afterwards. Altitude follows the same
 * measurements but does not affect the path.
 */
#include "game/board_view/visuals/boosters/planes/interpolated_flight.h"

namespace quillby::game {
namespace {

constexpr float NEARLY_ZERO = 1e-5f;
// It brakes a little less than it must, so that it arrives rather than creeps.
constexpr float BRAKING_SHARE = 0.99f;
// This bounds the effect of being close: at most, the aim is 20 times stricter and the turn 20
// times faster.
constexpr float LEAST_NEARNESS = 0.05f;
constexpr float CRAWLING_SHARE = 0.05f;
constexpr float HOVERING_SPEED = 0.1f;

// Counter-clockwise, and 0 when either has no direction.
float SignedAngle(Vec2 from, Vec2 to) {
    return from.Length() > NEARLY_ZERO && to.Length() > NEARLY_ZERO ? DeltaAngle(from.Angle(), to.Angle()) : 0;
}

// Blends direction and length apart.
Vec2 Slerp(Vec2 from, Vec2 to, float share) {
    if (from.Length() <= NEARLY_ZERO || to.Length() <= NEARLY_ZERO) return Lerp(from, to, share);
    // Halfway from (2, 0) to (0, 4) is length 3 at 45 degrees, where a plain Lerp would cut the
    // corner to (1, 2).
    return from.Normalized().Rotated(SignedAngle(from, to) * Clamp01(share)) * Lerp(from.Length(), to.Length(), share);
}

}  // namespace

void InterpolatedFlight2::Tuning::Describe(Fields<Tuning>& fields) {
    FIELD(acceleration);
    FIELD(deceleration);
    FIELD(maxVelocity);
    FIELD(rotationSlowdownRatio);
    FIELD(rotationSpeedRatio);
    FIELD(towardsAccuracyDegrees);
}

// How the plane stands to its target at the start of a step.
struct InterpolatedFlight2::Approach {
    // The deceleration that would stop it on the target from that speed.
    float BrakingFrom(float someSpeed) const {
        // This is v² / 2d: a speed of 4 with 8 left to go needs 16 / 16 = 1.
        return someSpeed * someSpeed / (2 * std::max(toTarget.Length(), NEARLY_ZERO));
    }
    bool MustBrake() const { return isAhead && BrakingFrom(speed) > brakingLimit; }

    Vec2 toTarget;
    float speed = 0;
    float nearness = 1;  // 1 from afar, and less the nearer it is.
    float brakingLimit = 0;
    bool isAhead = false;  // Anything on the clockwise side counts, so planes bank wide that way.
};

InterpolatedFlight2::Approach InterpolatedFlight2::MeasureApproach() const {
    const Vec2 toTarget = target - current;
    // At a distance of 2.5 the nearness is 0.5, so an accuracy of 10 degrees tightens to 5.
    const float nearness = Clamp(toTarget.Length() / AVOID_SPIRALING_RANGE, LEAST_NEARNESS, 1);
    return {.toTarget = toTarget,
            .speed = velocity.Length(),
            .nearness = nearness,
            .brakingLimit = permissionToLand ? m_tuning.deceleration : m_tuning.acceleration,
            .isAhead = SignedAngle(velocity, toTarget) < nearness * m_tuning.towardsAccuracyDegrees};
}

void InterpolatedFlight2::Step(float dt) {
    const Approach approach = MeasureApproach();
    // This must be settled before the velocity changes below, since MayAccelerate reads it.
    const bool maySnap = approach.MustBrake() || (approach.isAhead && MayAccelerate());
    const float speed = NextSpeed(approach, dt);
    velocity = velocity.Normalized() * speed;
    if (approach.MustBrake() && !HasBrakedForTarget()) {
        m_currentlySetLandingTarget = target;
        m_currentlyLandingVelocity = velocity;
    }
    StepAltitude(approach, dt);

    const float turn = m_tuning.rotationSpeedRatio / approach.nearness * m_tuning.acceleration * dt;
    // The turn is a share of the remaining angle, not a fixed number of degrees. From rest the
    // velocity has no direction, and Slerp falls back to Lerp, which is what gets the plane
    // moving.
    velocity = Slerp(velocity, approach.toTarget.Normalized() * speed, turn);

    const Vec2 next = current + velocity * dt;
    // A negative product means that this step would carry the plane beyond the target. It is then
    // put exactly on it, unless it was off course, when it flies on and turns.
    const bool passesTarget = Dot(approach.toTarget, target - next) < 0;
    current = maySnap && passesTarget ? target : next;
}

float InterpolatedFlight2::NextSpeed(const Approach& approach, float dt) const {
    const float speed = approach.speed;
    // Off course it only loses speed, which tightens the turn.
    if (!approach.isAhead) return std::max(speed - m_tuning.rotationSlowdownRatio * m_tuning.acceleration * dt, 0.0f);
    if (approach.MustBrake()) return std::max(speed - BRAKING_SHARE * approach.BrakingFrom(speed) * dt, 0.0f);
    return MayAccelerate() ? std::min(speed + m_tuning.acceleration * dt, m_tuning.maxVelocity) : speed;
}

bool InterpolatedFlight2::MayAccelerate() const {
    if (velocity.Length() >= m_tuning.maxVelocity) return false;
    // Having braked for this target at a speed of 3, it may speed up again only once it is slower
    // than 3. Moving the target lifts the restriction.
    return !HasBrakedForTarget() || velocity.LengthSquared() < m_currentlyLandingVelocity.LengthSquared() ||
           velocity.LengthSquared() < CRAWLING_SHARE * m_tuning.maxVelocity;
}

bool InterpolatedFlight2::HasBrakedForTarget() const {
    return m_currentlySetLandingTarget && Distance(*m_currentlySetLandingTarget, target) < NEARLY_ZERO;
}

void InterpolatedFlight2::StepAltitude(const Approach& approach, float dt) {
    float change = 0;
    if (permissionToLand && velocity.Length() < HOVERING_SPEED) {
        change = -m_tuning.acceleration;
    } else if (approach.isAhead) {
        const bool mustDescend = approach.BrakingFrom(m_altVelocity) > approach.brakingLimit;
        change = mustDescend ? -BRAKING_SHARE * approach.BrakingFrom(approach.speed) : m_tuning.acceleration;
    }
    // The limits keep Altitude() between 0 and 1. While the plane is off course and not settling,
    // the change is 0 and the height holds.
    m_altVelocity = Clamp(m_altVelocity + change * dt, 0, m_tuning.maxVelocity);
}

}  // namespace quillby::game
