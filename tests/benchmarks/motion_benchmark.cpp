/*
 * Measures the processor-side cost of a frame crowded with moving sprites and particles, and
 * counts the allocations made in it. The scene is built once and run until it is busy; after that
 * each iteration steps one frame and has Graphics measure what it would draw. The draw counts
 * reported are those of the last frame.
 */
#include <benchmark/benchmark.h>

#include "engine/animation/random.h"
#include "engine/animation/tween.h"
#include "engine/application.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/allocations/allocations.h"

namespace quillby::engine {
namespace {

constexpr int SPRITES = 2000;
constexpr int PARTICLE_SYSTEMS = 20;
constexpr int PARTICLES_EACH = 100;

Vec2 Anywhere() {
    return Random::InsideUnitCircle() * 4;
}

void AddTweeningSprite(Ref<Sprite> sprite, int order) {
    const Ref<SpriteRenderer> renderer = SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSortingOrder(order);
    Tween::Move(renderer, Anywhere(), Random::Range(0.5f, 2.0f)).From(Anywhere()).Ease(Ease::InOutSine).PingPong();
}

Ref<ParticleSystem> AddFountain(Ref<Sprite> sprite) {
    const Ref<ParticleSystem> system = SceneObject::Create("Fountain")->AddComponent<ParticleSystem>();
    system->GetTransform()->SetPosition(Anywhere() / 2);
    system->sprite = sprite;
    system->loop = true;
    // This is a rate, not a limit: the number alive also depends on how long each particle lives,
    // which is why the benchmark counts them at the end.
    system->rateOverTime = PARTICLES_EACH;
    system->speed = {1, 2};
    system->spin = {-90, 90};
    system->gravity = 1;
    // Each key is a point in the particle's life and a value: full size at a fifth of its life,
    // nothing at the end.
    system->sizeOverLife = {{0, 0}, {0.2f, 1, Ease::OutBack}, {1, 0}};
    system->alphaOverLife = {{0.5f, 1}, {1, 0}};
    return system;
}

// All the work of a busy frame, short of the graphics library.
void BusyFrame(benchmark::State& state) {
    Application application({.fixedStep = 1 / 60.0});
    const Ref<SceneObject> camera = SceneObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform()->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    const Ref<Sprite> sprite = Sprite::Create(Texture::Create(Bitmap(32, 32)));
    // Orders 0 to 6 repeat along the sprites, so the order of creation is not the order of
    // drawing.
    for (int i = 0; i < SPRITES; ++i) AddTweeningSprite(sprite, i % 7);
    std::vector<Ref<ParticleSystem>> fountains(PARTICLE_SYSTEMS);
    for (auto& fountain : fountains) fountain = AddFountain(sprite);

    FrameStats stats;
    const auto frame = [&] {
        application.StepFrame();
        stats = Graphics::Measure();
    };
    // At 60 steps a second this is two seconds of play, in which the fountains fill and first-time
    // allocations are made, so neither is counted as steady work.
    for (int warmUp = 0; warmUp < 120; ++warmUp) frame();

    size_t steadyAllocations = 0;
    for (auto _ : state) {
        const size_t before = test::AllocationCount();
        frame();
        steadyAllocations += test::AllocationCount() - before;
    }
    // The sum over all iterations, not a figure for one frame.
    state.counters["allocations"] = static_cast<double>(steadyAllocations);
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["quads"] = stats.triangles / 2;
    size_t particles = 0;
    for (const auto& fountain : fountains) particles += fountain->Particles().size();
    state.counters["particles"] = static_cast<double>(particles);
}
BENCHMARK(BusyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillby::engine
