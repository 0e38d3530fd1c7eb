/*
 * Sends out particles one after another, each run by its own routine. `CoRun` spaces the starts,
 * and `CoParticle` waits for its turn, takes an object from the pool and gives it a random path.
 * From then on a position tween, a scaling routine and a delayed return to the pool run side by
 * side, with the same duration and on the game's interface clock.
 */
#include "game/board_view/visuals/effects/interface/particle_stream.h"

#include "engine/ui/canvas.h"

namespace quillby::game::ParticleStream {
namespace {

struct Path {
    Vec2 At(float progress) const {
        // The bend is at right angles to the straight line, and the sine makes it 0 at both ends
        // and full halfway. With a `curveAmount` of 2 the middle of the path lies 2 units to the
        // side.
        const Vec2 normal = (end - start).Normalized().Rotated(90);
        return LerpUnclamped(start, end, progress) + normal * (std::sin(progress * PI) * curveAmount);
    }

    Vec2 start;
    Vec2 end;
    float curveAmount = 0;
};

// A particle keeps its place within the stream, which narrows or widens towards the target.
Path DrawPath(const Transform& parent, Vec3 source, Vec3 target, const Settings& settings) {
    const Vec2 place{Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f)};
    // One offset serves both ends of the path, in the parent's units and orientation. A
    // `targetAreaScale` of 0 brings the particles together at the target, and 1 keeps the stream
    // as wide as it began.
    const Vec3 scatter = parent.TransformVector(place * settings.spawnArea);
    return {.start = (source + scatter).XY(),
            .end = (target + scatter * settings.targetAreaScale).XY(),
            .curveAmount = settings.curveAmount + Random::Range(-1.0f, 1.0f) * settings.curveRandomness};
}

// Takes half of the move for each step, so `midScale` is reached halfway along and `endScale` on
// arrival.
Steps CoScale(Ref<Transform> particle, Settings settings) {
    particle->SetLocalScale(settings.startScale);
    for (const float scale : {settings.midScale, settings.endScale}) {
        co_yield Co::Wait(Tween::Scale(particle, scale, settings.moveDuration / 2)
                              .Ease(Ease::OutCubic)
                              .Clock(GameTimeManager::GameUIClock()));
    }
}

Steps CoParticle(Ref<Transform> parent, Vec3 source, Vec3 target, Settings settings, float delay,
                 Callback<> onComplete) {
    co_yield Co::Wait(delay);

    const Ref<Transform> particle = SceneObjectPool::New(Random::Pick(settings.particles))->GetTransform();
    particle->SetParent(parent, Keep::Local);
    if (const Ref<Canvas> canvas = particle->GetComponent<Canvas>()) canvas->SetOverrideSorting(false);
    const Path path = DrawPath(*parent, source, target, settings);
    particle->SetPosition(path.start);

    Clock* clock = GameTimeManager::GameUIClock();
    // The tween outlives this routine, so the callback holds its own copies of the particle and
    // the path.
    Tween::Value(particle, 0, 1, settings.moveDuration,
                 [particle, path](float progress) { particle->SetPosition(path.At(progress)); })
        .Ease(settings.ease)
        .Clock(clock)
        .OnComplete(onComplete);
    RunGameUIRoutine(particle, CoScale(particle, settings));
    // The delay matches the tween's length on the same clock. A shorter one would take the
    // particle away before it arrives.
    SceneObjectPool::Dispose(particle, settings.moveDuration, clock);
}

}  // namespace

void Settings::Describe(Fields<Settings>& fields) {
    FIELD(particles);
    FIELD(startScale);
    FIELD(midScale);
    FIELD(endScale);
    FIELD(spawnArea);
    FIELD(targetAreaScale);
    FIELD(moveDuration);
    FIELD(totalDuration);
    FIELD(particleCount);
    FIELD(curveAmount);
    FIELD(curveRandomness);
    FIELD(ease);
}

// The parameters are taken by value because a coroutine can outlive the caller's arguments.
Steps CoRun(Ref<Transform> parent, Vec3 source, Vec3 target, Settings settings, Callback<> onComplete) {
    const int gaps = settings.particleCount - 1;
    // The last particle must start one `moveDuration` before the end. With 5 particles, a total of
    // 2 and a move of 1, the interval is 0.25, so the last starts at 1 and arrives at 2. A single
    // particle has no gaps, and the check avoids dividing by zero.
    const float interval = gaps > 0 ? (settings.totalDuration - settings.moveDuration) / float(gaps) : 0;
    Routine last;
    for (int index = 0; index < settings.particleCount; ++index) {
        const float delay = interval * float(index);
        last = RunGameUIRoutine(parent, CoParticle(parent, source, target, settings, delay, onComplete));
    }
    co_yield Co::Wait(last);
}

}  // namespace quillby::game::ParticleStream
