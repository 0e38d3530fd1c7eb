/*
 * Three ways of turning things: a steady spin, a turn towards the direction of travel, and a
 * random start angle for particles. The first two work on the transform every frame, while the
 * third only changes particle settings when it is enabled.
 */
#include "game/board_view/visuals/effects/motion/rotation.h"

#include "engine/particles/particle_system.h"

namespace quillby::game {

COMPONENT(Rotate);
COMPONENT(RotateTowardsMovementDirection);
COMPONENT(ParticleRandomStartRotation);

void Rotate::Describe(Fields<Rotate>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_axis);
    FIELD(m_speed);
    FIELD(m_clock);
}

void Rotate::OnUpdate() {
    const int axis = static_cast<int>(m_axis);
    const float turn = DeltaOn(GameTimeManager::GetClock(m_clock)) * m_speed;
    Vec3 rotation;
    // Subtracting turns clockwise for a positive speed, and `Repeat` keeps the angle from 0 up to
    // 360: 10 less a turn of 30 is -20, which becomes 340.
    rotation[axis] = Repeat(GetTransform()->LocalRotation()[axis] - turn, 360);
    GetTransform()->SetLocalRotation(rotation);
}

void RotateTowardsMovementDirection::Describe(Fields<RotateTowardsMovementDirection>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_offset);
    FIELD(m_easeInDuration);
}

void RotateTowardsMovementDirection::OnAwake() {
    // Taken once on waking, so that each enabling starts from the same rotation and not from where
    // the last run ended.
    m_startRotation = GetTransform()->Rotation();
}

void RotateTowardsMovementDirection::OnEnabled() {
    RegisterLateUpdate();
    // Without this, the first late update would measure the jump from wherever the object was when
    // last enabled.
    m_previousPosition = GetTransform()->Position();
    m_startTime = FrameTime::SinceSceneLoad();
    GetTransform()->SetRotation(m_startRotation);
}

void RotateTowardsMovementDirection::OnLateUpdate() {
    const Ref<Transform> transform = GetTransform();
    const Vec3 position = transform->Position();
    const Vec3 delta = position - std::exchange(m_previousPosition, position);
    // A still object has no direction, so it keeps the rotation it has.
    if (delta == Vec3::ZERO) return;

    // Without an ease-in the object faces its direction at once, and the division by zero is
    // avoided. The times are subtracted as doubles and only the small difference is narrowed to
    // float.
    const float progress =
        m_easeInDuration > 0 ? float(FrameTime::SinceSceneLoad() - m_startTime) / m_easeInDuration : 1;
    // The blend starts from the waking angle each time, not from the current one. Halfway through,
    // with a start of 0, an offset of 0 and movement straight up at 90, the angle is 45.
    const float angle = LerpAngle(m_startRotation.z, delta.XY().Angle() + m_offset, Clamp01(progress));
    transform->SetRotation(transform->Rotation().WithZ(angle));
}

void ParticleRandomStartRotation::Describe(Fields<ParticleRandomStartRotation>& fields) {
    fields.Base<Component>();
    FIELD(m_degrees);
    FIELD(m_mode);
}

void ParticleRandomStartRotation::OnEnabled() {
    const auto systems = m_mode == Mode::RotateMainEmitterRandomly ? GetComponents<ParticleSystem>()
                                                                   : GetComponentsInChildren<ParticleSystem>();
    float angle = Random::Pick(m_degrees);
    for (const Ref<ParticleSystem>& system : systems) {
        system->Settings().rotation = {angle};
        // Picks again for the next system, and two systems can still draw the same angle. In the
        // other modes the one pick made above serves them all.
        if (m_mode == Mode::RotateEachEmitterForDifferentRandomAngle) angle = Random::Pick(m_degrees);
    }
}

}  // namespace quillby::game
