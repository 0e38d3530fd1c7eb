/*
 * Checks how many particles a system gives birth to, how they move and change, where they are
 * drawn, and when its end action runs. The tests describe a system in a line of YAML, let time
 * pass with Wait, and look at the living particles, the screen or the object itself.
 */
#include "engine/particles/particle_system.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::engine {
namespace {

class Particles : public test::EngineTest {
protected:
    // The count gives each system a name of its own, Fx1, then Fx2. Doubled braces come out as
    // single ones, and an empty second argument leaves a trailing comma, which YAML allows in such
    // a map.
    Ref<ParticleSystem> SpawnSystem(std::string_view fields, std::string_view more = "") {
        const std::string yaml = fmt::format("Fx{}: {{ParticleSystem: {{{}}}, {}}}", ++m_count, fields, more);
        return Spawn(yaml)->GetComponent<ParticleSystem>();
    }

private:
    int m_count = 0;
};

TEST_F(Particles, AreBornByRateAndBursts) {
    // A few by number: bursts of 2 at 0, .4 and .8 seconds make 6, a rate of 21 over half a second
    // makes 10.5 and so 10 whole ones, and a prewarmed loop at rate 1 holds the 9 that a life of 9
    // keeps alive.
    const struct {
        const char* fields;
        size_t afterOneSecond;
    } cases[] = {
        {"bursts: 2.2", 3},
        {"bursts: 0=2; .5=3; 1.5=4", 5},
        {"bursts: 5, delay: 1.5", 0},
        {"rate: 21, duration: .5", 10},
        {"rate: 10.5, loop: true", 10},
        {"bursts: 2, duration: .4, loop: true", 6},
        {"bursts: 50, maxParticles: 8", 8},
        {"bursts: 5, autoPlay: false", 0},
        {"rate: 1, loop: true, prewarm: true", 9},
    };
    for (const auto& [fields, expected] : cases) {
        // A life far longer than the wait keeps those born during it from dying before the count.
        const Ref<ParticleSystem> system = SpawnSystem(fmt::format("life: 9, {}", fields));
        Wait(1);
        EXPECT_EQ(system->Particles().size(), expected) << fields;
    }
}

TEST_F(Particles, FlyFallAndChangeOverTheirLife) {
    const Ref<ParticleSystem> system = SpawnSystem(
        "life: 2, speed: 3, direction: 0, spread: 0, gravity: 2, size: 4, sizeOverLife: 0=1; 1=0, alphaOverLife: 0=0; "
        "1=1");
    system->Emit(1);
    Wait(1);
    const Particle& particle = system->Particles().front();
    // Halfway through its life the particle has flown 3 to the right and fallen 2 * 1 * 1 / 2 = 1.
    // Its size is half of 4, and its alpha is half way up.
    EXPECT_LT(Distance(particle.position, Vec2(3, -1)), 0.02);
    EXPECT_NEAR(system->SizeOf(particle), 2, 0.001);
    EXPECT_NEAR(system->ColorOf(particle).a, 0.5, 0.001);
}

TEST_F(Particles, AreDrawnWhereTheyWereEmittedInEitherSpace) {
    Spawn("Eye: {tag: MainCamera, position: [0, 0, -10], Camera: {size: 5, background: '#000000'}}");
    // The camera shows ten units from top to bottom, which at 75 pixels a unit is a screen 750
    // high. The point is taken on the middle row, against black.
    const auto isLit = [](float worldX) {
        const Bitmap screen = Graphics::Capture();
        return screen.At(screen.Width() / 2 + RoundToInt(worldX * 75), screen.Height() / 2).r > 128;
    };
    for (const bool worldSpace : {false, true}) {
        const Ref<ParticleSystem> system =
            SpawnSystem(fmt::format("size: .25, worldSpace: {}", worldSpace), "position: [1, 0], scale: 4");
        system->Emit(1, {-3, 0});
        // The place given to Emit is in the world, whatever the object's own place. A size of .25
        // under a scale of 4 is one unit, so the edge lies at -3.5, between the two points.
        EXPECT_TRUE(isLit(-3.4f) && !isLit(-3.6f));
        system->GetTransform()->Translate({2, 0});
        // In world space the particle stays at -3 when its system moves; otherwise it goes along
        // to -1.
        EXPECT_EQ(isLit(-3), worldSpace);
        EXPECT_NE(isLit(-1), worldSpace);
        // Hidden, this system leaves nothing lit for the next pass.
        system->SetActive(false);
    }
}

TEST_F(Particles, TheEndActionWaitsForTheSystemsBelow) {
    const Ref<ParticleSystem> hidden =
        SpawnSystem("bursts: 1, life: .2, endAction: Deactivate", "/Smoke: {ParticleSystem: {bursts: 1, life: 1}}");
    const Ref<ParticleSystem> endless = SpawnSystem("rate: 30, loop: true, life: .2, endAction: Destroy");
    // At .8 seconds the parent's own particle is long gone, but Smoke's lives for one second and
    // holds the action back. By 1.2 seconds both have ended.
    Wait(0.8);
    EXPECT_TRUE(hidden->IsActiveSelf());
    endless->Stop();
    Wait(0.4);
    EXPECT_FALSE(hidden->IsActiveSelf());
    EXPECT_FALSE(endless);

    // Switched on again, the system starts over and gives its burst a second time.
    hidden->SetActive(true);
    Step();
    EXPECT_EQ(hidden->Particles().size(), 1u);
}

}  // namespace
}  // namespace quillby::engine
