/*
 * Checks the flying planes and the screen effects of the board view by stepping simulated time and
 * reading the state that results. The flight tests call Step by hand on a flight object, while the
 * others spawn objects from short scene texts and let Wait or Step run the engine. The camera
 * tests share one ripple template that lives for 1 second, so a wait of 1.1 seconds empties the
 * stack between checks. Delays, speeds and waits are chosen together: changing one of them usually
 * means working out the others again.
 */
#include "engine/animation/animation.h"
#include "engine/animation/skeleton.h"
#include "game/board_view/visuals/boosters/planes/interpolated_flight.h"
#include "game/board_view/visuals/boosters/planes/plane_visuals_controller.h"
#include "game/board_view/visuals/effects/interface/particle_stream.h"
#include "game/board_view/visuals/effects/motion/move_stopper.h"
#include "game/board_view/visuals/effects/screen/post_processing_stack.h"
#include "game/board_view/visuals/effects/screen/shockwave_effects.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::game {
namespace {

constexpr float FRAME = test::EngineTest::FRAME;

// With the default tuning and a step of 0.1 s, speed rises from 0.5 to 0.6, and from 0.95 it is
// capped at 1 instead of reaching 1.05. The two turning cases differ on purpose: the left target
// costs 0.05 of speed and the right one costs none.
TEST(PlaneFlight, BrakesCruisesAndTurns) {
    const struct {
        const char* situation;
        Vec2 velocity, target;
        float speed;
    } cases[] = {
        {"too fast to stop", {2, 0}, {1, 0}, 1.802f},     {"far away", {0.5f, 0}, {10, 0}, 0.6f},
        {"nearly at full speed", {0.95f, 0}, {10, 0}, 1}, {"target on the left", {1, 0}, {0, 10}, 0.95f},
        {"target on the right", {1, 0}, {0, -10}, 1},
    };
    for (const auto& [situation, velocity, target, speed] : cases) {
        InterpolatedFlight2 flight(Vec2::ZERO, target, {});
        flight.velocity = velocity;
        flight.Step(0.1f);
        EXPECT_NEAR(flight.velocity.Length(), speed, 1e-4) << situation;
    }
}

// Start and target coincide, so the distance to cover is zero from the first step; altitude must
// not become NaN or infinite and the position must not drift at all.
TEST(PlaneFlight, APlaneOnItsTargetKeepsAFiniteAltitude) {
    InterpolatedFlight2 flight({3, 3}, {3, 3}, {});
    for (int frame = 0; frame < 10; ++frame) flight.Step(FRAME);
    EXPECT_TRUE(std::isfinite(flight.Altitude()));
    EXPECT_EQ(flight.current, Vec2(3, 3));
}

class ShippedPlaneFlight : public test::EngineTest {
protected:
    // The controller asset used below comes from the built content, so the plain engine fixture is
    // not enough here.
    ShippedPlaneFlight() : EngineTest(Content::Built) {}
};

// The board waits for a plane to land, so one that circled its target would hang the level.
TEST_F(ShippedPlaneFlight, SettlesOnItsTargetHoweverItIsDiverted) {
    const auto controller = Assets::Require<PlaneVisualsController>("PlaneVisualsController");
    // The field is looked up by its name as a string, so renaming it in the controller breaks this
    // test at run time, not at compile time.
    const auto& tuning = *FindField(*controller, "tuning").As<InterpolatedFlight2::Tuning>();
    const auto anyCell = [] { return Vec2{Random::Range(0, 9), Random::Range(0, 9)}; };
    // Steps run from 1/144 s to 1/5 s, because a coarse step is where a plane could jump over its
    // target again and again.
    for (const float dt : {1.0f / 144, FRAME, 1.0f / 20, 1.0f / 5}) {
        for (int flightNumber = 0; flightNumber < 300; ++flightNumber) {
            InterpolatedFlight2 flight(anyCell(), anyCell(), tuning);
            // Flies for up to 0.8 s towards the first target, so the diversion catches the plane
            // at varied speeds and headings, or before it has moved.
            for (float left = Random::Range(0.0f, 0.8f); left > 0; left -= dt) flight.Step(dt);
            flight.target = anyCell();
            flight.permissionToLand = true;
            // Four seconds is the limit for settling: about 576 steps at 1/144 s, but about 20 at
            // 1/5 s.
            for (float left = 4; left > 0; left -= dt) flight.Step(dt);
            ASSERT_LE(Distance(flight.current, flight.target), 0.1f) << "flight " << flightNumber << " at " << dt;
        }
    }
}

class BoardEffectsTest : public test::EngineTest {
protected:
    // The camera has size 5, so world height 5 corresponds to 1 in the stack's coordinates, and
    // the heights used below, up to 0.9, stay on the screen.
    Ref<PostProcessingStack> SpawnCamera() {
        return Spawn(R"(
RippleFx: {PostProcessingEffect: {effectName: Ripple, meshType: Circular, maxSize: .2, lifeTime: 1, material: {blend: Opaque}}}
CopyFx: {PostProcessingEffectCopy: {material: {blend: Opaque}}}
Eye:
  tag: MainCamera
  Camera: {size: 5}
  PostProcessingStack: {postProcessingLayer: ., effectTemplates: [RippleFx], copyEffectTemplate: CopyFx}
  PostProcessingLayer: {postProcessingStack: .}
)")
            ->GetComponent<PostProcessingStack>();
    }
};

TEST_F(BoardEffectsTest, TheLayerIsOnOnlyWhileAnEffectLives) {
    const Ref<PostProcessingStack> stack = SpawnCamera();
    const auto layer = stack->GetComponent<PostProcessingLayer>();
    Step();
    EXPECT_FALSE(layer->IsEnabled());

    const Ref<PostProcessingEffect> effect = stack->CreateEffect("Ripple", {});
    Step();
    EXPECT_TRUE(layer->IsEnabled());
    Wait(1.1);
    // The reference turns false once the effect has been destroyed at the end of its life.
    EXPECT_FALSE(effect);
    EXPECT_FALSE(layer->IsEnabled());
    // A name that matches no template is an error, not a silent no-op.
    EXPECT_THROW(stack->AddEffect("Swirl", {}), std::invalid_argument);
}

// Four ripples within 0.03 of each other are cut to three. In the row, the one at 0.15 overlaps
// its neighbours at 0 and 0.3, yet all four are drawn.
TEST_F(BoardEffectsTest, DuplicatesAndOverlapsBeyondTheBudgetAreNotDrawn) {
    const struct {
        const char* situation;
        std::vector<float> heights;  // Each effect is a little smaller than the one before.
        size_t drawn;
    } cases[] = {
        {"apart", {-0.9f, -0.3f, 0.3f, 0.9f}, 4},
        {"a pile", {0, 0.01f, 0.02f, 0.03f}, 3},
        {"a row, and one more over those that are covered already", {0, 0.3f, 0.6f, 0.15f}, 4},
    };
    const Ref<PostProcessingStack> stack = SpawnCamera();
    for (const auto& [situation, heights, drawn] : cases) {
        float size = 1;
        // The size is lowered before the call, so the ripples measure 0.99, 0.98, 0.97 and so on.
        for (const float height : heights) stack->AddEffect("Ripple", {0, height}, size -= 0.01f);
        EXPECT_EQ(stack->GetFilteredEffects().size(), drawn) << situation;
        // Outlives the ripples of this case, which would otherwise be counted in the next one.
        Wait(1.1);
    }
    // Same name, place and size: the second is a duplicate, so one is drawn although a pile may
    // hold three.
    stack->AddEffect("Ripple", {});
    stack->AddEffect("Ripple", {});
    EXPECT_EQ(stack->GetFilteredEffects().size(), 1u);
}

TEST_F(BoardEffectsTest, ADelayedShockwaveStartsAtItsObjectUnlessItWasDisabled) {
    const Ref<PostProcessingStack> stack = SpawnCamera();
    const auto shockwave =
        Spawn("Blast: {position: [0, 2.5], ShockwaveEffectSkeleton: }")->GetComponent<ShockwaveEffectSkeleton>();
    shockwave->PlayDetonate(0.3f);
    // Disabling within the 0.3 s delay must cancel the pending wave; the wait of 0.4 s runs past
    // the moment it was due.
    shockwave->SetEnabled(false);
    Wait(0.4);
    EXPECT_TRUE(stack->GetFilteredEffects().empty());

    shockwave->SetEnabled(true);
    shockwave->PlayDetonate(0.3f);
    Wait(0.4);
    // Exactly one also shows that the cancelled wave did not come back when the component was
    // enabled again.
    ASSERT_EQ(stack->GetFilteredEffects().size(), 1u);
    // World height 2.5 divided by the camera size of 5 gives 0.5.
    EXPECT_LT(Distance(stack->GetFilteredEffects()[0].effect->Position(), Vec2(0, 0.5f)), 1e-4);
}

TEST_F(BoardEffectsTest, AReusedShockwaveAnimationListensOnce) {
    const Ref<SceneObject> blast = Spawn(R"(
Blast:
  Skeleton: {clips: {go: {length: .2, events: .1=RiseShockWave}}}
  ShockwaveAnimation: {animation: Wave, skeletonAnim: .}
  /Wave: {Animation: {clips: {wave: {x: 0=0; 1=1}}}}
)");
    // Two rounds of switching off and on; a listener that was added on enabling but not removed on
    // disabling would pile up here.
    for (const bool active : {false, true, false, true}) blast->SetActive(active);
    const auto skeleton = blast->GetComponent<Skeleton>();
    int listeners = 0;
    skeleton->EventFired.ForEach([&](const auto&) { ++listeners; });
    EXPECT_EQ(listeners, 1);

    skeleton->SetAnimation(0, "go", false);
    // The event fires at 0.1 s, and the wave it starts lasts 1 s, so it is still playing at 0.15
    // s.
    Wait(0.15);
    EXPECT_TRUE(Find<Animation>("Wave")->IsPlaying());
}

TEST_F(BoardEffectsTest, AShotStopsOnItsBoundAndFliesAgainWhenReused) {
    const Ref<SceneObject> shot = Spawn("Shot: {Move: {xSpeed: 20}, MoveStopper: {hideOnStop: [Head]}, /Head: }");
    const Ref<SceneObject> head = shot->FindChild("Head");
    for (const float wall : {2.25f, 5.0f}) {
        shot->SetActive(true);
        EXPECT_TRUE(head->IsActiveSelf());
        // Three sides lie so far out that the right wall alone can stop the shot.
        shot->GetComponent<MoveStopper>()->SetBounds({{-1e7f, -1e7f}, {wall, 1e7f}});
        // At speed 20 the shot would cover 10 units in this time, well past either wall.
        Wait(0.5);
        // Exact equality: the shot is put on the bound itself, not left where the frame carried
        // it. The next round then needs the head shown again on activation.
        EXPECT_EQ(shot->GetTransform()->LocalPosition().x, wall);
        EXPECT_FALSE(head->IsActiveSelf());
        shot->SetActive(false);
    }
}

TEST_F(BoardEffectsTest, AStreamSpreadsItsArrivalsOverItsDuration) {
    AddTemplates("Coin: {}");
    const Ref<Transform> parent = SceneObject::Create("Stream")->GetTransform();
    const ParticleStream::Settings settings{
        .particles = {Assets::Require<SceneObject>("Coin")}, .moveDuration = 1, .totalDuration = 2, .particleCount = 5};
    int arrivals = 0;
    RunRoutine(parent, ParticleStream::CoRun(parent, {}, {4, 0}, settings, [&] { ++arrivals; }));
    // Five flights of 1 s within 2 s leave 1 s for the starts. Spread evenly, they land at 1,
    // 1.25, 1.5, 1.75 and 2 s, so two have arrived by 1.4 s and all five by 2.2 s.
    Wait(1.4);
    EXPECT_EQ(arrivals, 2);
    Wait(0.8);
    EXPECT_EQ(arrivals, 5);
    EXPECT_FALSE(SceneObject::Find("Coin(Clone)"));
}

}  // namespace
}  // namespace quillby::game
