#pragma once

#include <vector>

#include "game/prelude.h"

// Streams pooled interface objects from one point to another along bent paths, swelling and shrinking on the way.
namespace quillby::game::ParticleStream {

struct Settings {
    static void Describe(Fields<Settings>& fields);

    std::vector<Ref<SceneObject>> particles;
    float startScale = 1;
    float midScale = 1;
    float endScale = 1;
    Vec2 spawnArea;
    float targetAreaScale = 0;
    float moveDuration = 0;   // Of one particle.
    float totalDuration = 0;  // From the first start to the last arrival.
    int particleCount = 0;
    float curveAmount = 0;
    float curveRandomness = 0;
    Ease ease = Ease::Linear;
};

// Between points of the world. It ends when the last particle has set out; `onComplete` is called as each arrives.
Steps CoRun(Ref<Transform> parent, Vec3 source, Vec3 target, Settings settings, Callback<> onComplete = {});

}  // namespace quillby::game::ParticleStream
