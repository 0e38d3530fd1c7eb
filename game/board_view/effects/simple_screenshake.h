#pragma once

#include "engine/animation/curve.h"
#include "game/prelude.h"

namespace quillby::game {

// Sits on the main camera and shakes the picture when something heavy goes off. One shake runs at a time, and any that
// is asked for meanwhile is dropped. It moves a parent of the camera, since slides move the camera itself.
class SimpleScreenshake : public Component {
public:
    NESTED_ENUMERATION(ShakeType, None, Small, Big);

    struct ShakeConfig {
        static void Describe(Fields<ShakeConfig>& fields);

        Curve curve = {{0, 1}, {1, 0}};  // The strength, from start to end.
        float duration = 0;
        float amplitude = 0;
        float frequency = 25;
    };

    static void Describe(Fields<SimpleScreenshake>& fields);

    // On the main camera, if that has this component.
    static void ShakeMainCamera(ShakeType type, float delay = 0);
    void SmallShake(float delay = 0) { Shake(m_smallShake, delay); }
    void BigShake(float delay = 0) { Shake(m_bigShake, delay); }

private:
    void Shake(const ShakeConfig& config, float delay);
    Steps CoShake(ShakeConfig config, float delay);

    Ref<Transform> m_shakeObject;  // Its object's parent unless set.
    ShakeConfig m_smallShake{.duration = 0.22f, .amplitude = 0.22f};
    ShakeConfig m_bigShake{.duration = 0.45f, .amplitude = 0.55f};
    bool m_running = false;
};

}  // namespace quillby::game
