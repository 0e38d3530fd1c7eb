/*
 * Shakes a transform by adding noise to its local position each frame, with a strength that
 * follows the config's curve, and then puts it back where it was.
 */
#include "game/board_view/effects/simple_screenshake.h"

#include "engine/animation/noise.h"
#include "engine/render/camera.h"

namespace quillby::game {

COMPONENT(SimpleScreenshake);

void SimpleScreenshake::ShakeConfig::Describe(Fields<ShakeConfig>& fields) {
    FIELD(curve);
    FIELD(duration);
    FIELD(amplitude);
    FIELD(frequency);
}

void SimpleScreenshake::Describe(Fields<SimpleScreenshake>& fields) {
    fields.Base<Component>();
    FIELD(m_shakeObject);
    FIELD(m_smallShake);
    FIELD(m_bigShake);
}

void SimpleScreenshake::ShakeMainCamera(ShakeType type, float delay) {
    const Ref<Camera> camera = Camera::Main();
    const Ref<SimpleScreenshake> shaker = camera ? camera->GetComponent<SimpleScreenshake>() : nullptr;
    if (!shaker || type == ShakeType::None) return;
    shaker->Shake(type == ShakeType::Big ? shaker->m_bigShake : shaker->m_smallShake, delay);
}

void SimpleScreenshake::Shake(const ShakeConfig& config, float delay) {
    RunRoutine(this, CoShake(config, delay));
}

// The config is taken by value because the routine outlives the call.
Steps SimpleScreenshake::CoShake(ShakeConfig config, float delay) {
    if (delay > 0) co_yield Co::Wait(delay);
    const Ref<Transform> shaken = m_shakeObject ? m_shakeObject : GetTransform()->Parent();
    // Checked after the delay, so a delayed shake is dropped only if another is running when its
    // turn comes. A missing transform returns before the flag is set.
    if (!shaken || std::exchange(m_running, true)) co_return;

    const Vec3 origin = shaken->LocalPosition();
    for (float time = 0; time < config.duration; time += FrameTime::Delta()) {
        const float along = time * config.frequency;
        const float across = Random::Range(0.0f, 200.0f);
        // Taking away a half centres the noise around zero, so the picture moves to both sides.
        const Vec2 noise = Vec2(PerlinNoise(along, across), PerlinNoise(across, along)) - Vec2::ONE / 2;
        // Offsets start from the stored origin and never add up; anything else that moves this
        // transform meanwhile is overwritten.
        shaken->SetLocalPosition(origin +
                                 Vec3(noise * (config.curve.Evaluate(time / config.duration) * config.amplitude)));
        co_yield {};
    }
    shaken->SetLocalPosition(origin);
    m_running = false;
}

}  // namespace quillby::game
