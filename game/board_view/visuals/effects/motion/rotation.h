#pragma once

#include <vector>

#include "game/prelude.h"

namespace quillby::game {

// Spins its object clockwise about one axis, in degrees a second, and keeps the other two level.
class Rotate : public Behaviour {
public:
    NESTED_ENUMERATION(Axis, X = 0, Y = 1, Z = 2);

    static void Describe(Fields<Rotate>& fields);

    void OnUpdate() override;

protected:
    void OnEnabled() override { RegisterUpdate(); }
    void OnDisabled() override { UnregisterUpdate(); }

private:
    Axis m_axis = Axis::Z;
    float m_speed = 1;
    GameTimeManager::Group m_clock = GameTimeManager::Group::None;
};

// Points its object's x axis the way it is travelling, easing in from the rotation that it woke with.
class RotateTowardsMovementDirection : public Behaviour {
public:
    static void Describe(Fields<RotateTowardsMovementDirection>& fields);

    void OnLateUpdate() override;

protected:
    void OnAwake() override;
    void OnEnabled() override;
    void OnDisabled() override { UnregisterLateUpdate(); }

private:
    float m_offset = 0;
    float m_easeInDuration = 0;

    Vec3 m_previousPosition;
    Vec3 m_startRotation;
    double m_startTime = 0;
};

// Each time it is enabled, has particles start at one of a few angles.
class ParticleRandomStartRotation : public Component {
public:
    NESTED_ENUMERATION(Mode, RotateMainEmitterRandomly, RotateEachEmitterForSameRandomAngle,
                       RotateEachEmitterForDifferentRandomAngle);

    static void Describe(Fields<ParticleRandomStartRotation>& fields);

protected:
    void OnEnabled() override;

private:
    std::vector<float> m_degrees;
    Mode m_mode = Mode::RotateMainEmitterRandomly;
};

}  // namespace quillby::game
