#pragma once

#include <optional>

#include "engine/math.h"
#include "framework/runtime/engine_names.h"

namespace quillby::game {

using namespace korvel;

// Steers a paper plane to a target that may change at any time: it speeds up, turns at a limited rate, and brakes so as
// to stop on the spot. Lengths are those of the world.
class InterpolatedFlight2 {
public:
    struct Tuning {
        static void Describe(Fields<Tuning>& fields);

        float acceleration = 1;
        float deceleration = 1;
        float maxVelocity = 1;
        float rotationSlowdownRatio = 0.5f;
        float rotationSpeedRatio = 0.5f;
        float towardsAccuracyDegrees = 10;
    };

    InterpolatedFlight2(Vec2 current, Vec2 target, const Tuning& tuning)
        : current(current), target(target), m_tuning(tuning) {}

    void Step(float dt);
    // From 0 on the board to 1 at cruising height.
    float Altitude() const { return m_altVelocity / m_tuning.maxVelocity; }

    Vec2 current;
    Vec2 target;
    Vec2 velocity;
    bool permissionToLand = false;

private:
    struct Approach;

    // Nearer than this it aims more strictly and turns faster, or it would circle its target for ever.
    static constexpr float AVOID_SPIRALING_RANGE = 5;

    Approach MeasureApproach() const;
    float NextSpeed(const Approach& approach, float dt) const;
    bool MayAccelerate() const;
    bool HasBrakedForTarget() const;
    void StepAltitude(const Approach& approach, float dt);

    Tuning m_tuning;
    float m_altVelocity = 0;
    // The target that it last began to brake for, and its speed then.
    std::optional<Vec2> m_currentlySetLandingTarget;
    Vec2 m_currentlyLandingVelocity;
};

}  // namespace quillby::game
