/*
 * Checks easing, key curves, noise, random draws and tweens against worked-out values. The tween
 * tests run in the engine fixture, where Step advances what the static calls on Tween have
 * started; ManualClock replaces the engine's time where the value at each step matters. Callbacks
 * write into local variables, so a tween must not outlast them.
 */
#include "engine/animation/tween.h"

#include "engine/animation/curve.h"
#include "engine/animation/noise.h"
#include "engine/animation/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::engine {
namespace {

using testing::ElementsAre;
using Tweens = test::EngineTest;

struct ManualClock final : ITimeSource {
    float dt = 0;
    float Dt() const override { return dt; }
};

TEST(Eases, MatchKnownValuesAndEndExactly) {
    const struct {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutSine, 0.25f, 0.1464f},
        {Ease::InBack, 0.5f, -0.0877f},   {Ease::OutBack, 0.5f, 1.0877f},     {Ease::OutElastic, 0.15f, 1.3536f},
        {Ease::OutBounce, 0.5f, 0.7656f}, {Ease::InOutQuint, 0.75f, 0.9844f}, {Ease::Punch, 0.083f, 1},
    };
    for (const auto& [ease, t, expected] : cases) EXPECT_NEAR(ApplyEase(ease, t), expected, 0.001) << NameOf(ease);
    for (Ease ease : AllValues<Ease>()) {
        EXPECT_NEAR(ApplyEase(ease, 0.00001f), 0, 0.01) << NameOf(ease);
        // Compared exactly, since a finished tween has to land on its target; Punch ends where it
        // began.
        EXPECT_EQ(ApplyEase(ease, 1), ease == Ease::Punch ? 0 : 1) << NameOf(ease);
    }
}

TEST(Curves, AreReadFromKeysAndRefuseMalformedOnes) {
    const auto curve = FromJsonValue<Curve>("1=2; 3=6; 4=7 InQuad");
    // Outside the keys the end values hold. An ease shapes the stretch that leads to its key: at
    // 3.5, 6 + 0.25 * 1 = 6.25.
    for (const auto [time, value] : {Vec2(0, 2), Vec2(2, 4), Vec2(3.5f, 6.25f), Vec2(9, 7)}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(time), value);
    }
    EXPECT_EQ(FromJsonValue<Curve>(ToJsonValue(curve)), curve);
    EXPECT_EQ(FromJsonValue<Curve>(0.5).Evaluate(3), 0.5f);
    for (const char* bad : {"1=2; 0=1", "0=", "a=1", "0=1 Sideways", "0=nan"}) {
        EXPECT_THROW(FromJsonValue<Curve>(bad), JsonError) << bad;
    }
}

TEST(Noise, IsSmoothAndUsesItsRangeAlongAnAxis) {
    float low = 1, high = 0;
    for (float x = -50; x < 50; x += 0.01f) {
        low = std::min(low, PerlinNoise(x, 0));
        high = std::max(high, PerlinNoise(x, 0));
        ASSERT_NEAR(PerlinNoise(x, 3.3f), PerlinNoise(x + 0.01f, 3.3f), 0.02);
    }
    EXPECT_THAT(low, testing::AllOf(testing::Ge(0), testing::Lt(0.25)));
    EXPECT_THAT(high, testing::AllOf(testing::Le(1), testing::Gt(0.75)));
}

TEST_F(Tweens, RandomRepeatsFromASeedAndLeavesOutTheEnd) {
    const auto draw = [] {
        Random::Seed(7);
        std::vector<int> draws(50);
        for (int& value : draws) value = Random::Range(2, 5);
        return draws;
    };
    const std::vector<int> draws = draw();
    EXPECT_EQ(draws, draw());
    EXPECT_THAT(std::set(draws.begin(), draws.end()), ElementsAre(2, 3, 4));
}

TEST_F(Tweens, DelaysLoopsAndTurnsOnItsOwnClock) {
    // Running from 0 to 10 in 1 s, each step of 0.5 s adds 5. A delay of 1.25 s leaves 0.25 s of
    // the third step, hence 2.5. PingPong counts single legs, so 3 ends at 10; Loop shows the new
    // lap's 0 instead of 10, except at the very end.
    const struct {
        std::function<void(TweenHandle)> setUp;
        std::vector<float> values;
    } cases[] = {
        {[](TweenHandle) {}, {5, 10}},
        {[](TweenHandle tween) { tween.Delay(1.25f); }, {2.5f, 7.5f, 10}},
        {[](TweenHandle tween) { tween.PingPong(2); }, {5, 10, 5, 0}},
        {[](TweenHandle tween) { tween.PingPong(3); }, {5, 10, 5, 0, 5, 10}},
        {[](TweenHandle tween) { tween.Loop(2); }, {5, 0, 5, 10}},
        {[](TweenHandle tween) { tween.PingPong(); }, {5, 10, 5, 0, 5, 10, 5, 0}},
    };
    ManualClock clock;
    for (const auto& [setUp, expected] : cases) {
        std::vector<float> values;
        const TweenHandle tween = Tween::Value(nullptr, 0, 10, 1, [&](float value) { values.push_back(value); });
        setUp(tween.Clock(&clock));
        // Steps without time must not report a value; one would appear at the front of the list.
        clock.dt = 0;
        Step(3);
        clock.dt = 0.5f;
        Step(8);
        EXPECT_EQ(values, expected);
        // The endless PingPong would otherwise go on writing to values after it is gone.
        tween.Cancel();
    }
}

TEST_F(Tweens, StartsFromWhatItFindsAfterItsDelayAndAPunchReturnsThere) {
    const Ref<Transform> box = SceneObject::Create("Box")->GetTransform();
    const TweenHandle punch = Tween::Scale(box, 0.5f, 1).Ease(Ease::Punch).Delay(0.5f);
    // Set during the delay, so the tween starts from 2. With Punch, 0.5 is an amount to add and
    // not a target: the peak is 2 + 0.5.
    box->SetLocalScale(2);
    Wait(0.6);
    EXPECT_NEAR(box->LocalScale().x, 2.5f, 0.05);
    ASSERT_TRUE(StepUntil([&] { return !punch.IsRunning(); }));
    EXPECT_EQ(box->LocalScale(), Vec3::ONE * 2);
}

TEST_F(Tweens, ChangeOnlyTheirOwnProperty) {
    Spawn(R"(
Root:
  position: [1, 1]
  /Part: {position: [0, 3], SpriteRenderer: {}}
  /Panel: {CanvasGroup: {}, Image: {}})");
    const Ref<SceneObject> part = Find("Part");
    Tween::MoveX(part, 5, 0.1f);
    Tween::RotateZ(part, 720, 0.1f);
    Tween::Tint(part, Color::RED, 0);
    Tween::Alpha(part, 0.25f, 0.1f);
    Tween::Alpha(Find("Panel"), 0, 0.1f);
    Wait(0.2);
    // MoveX takes a world position: 5 less Root's 1 gives 4.
    EXPECT_EQ(part->GetTransform()->LocalPosition(), Vec3(4, 3));
    EXPECT_EQ(part->GetTransform()->LocalAngle(), 720);
    EXPECT_EQ(Find<Renderer>("Part")->GetColor(), Color::RED.WithAlpha(0.25f));
    EXPECT_EQ(Find<CanvasGroup>("Panel")->Alpha(), 0);
    // Where a CanvasGroup is present, Alpha goes to it and leaves the Image's own alpha at 1.
    EXPECT_EQ(Find<Renderer>("Panel")->Alpha(), 1);
}

TEST_F(Tweens, CompleteInOrderUnlessCancelledOrTheirObjectIsGone) {
    const Ref<SceneObject> cancelled = SceneObject::Create("Cancelled");
    const Ref<SceneObject> destroyed = SceneObject::Create("Destroyed");
    std::string log;
    // name is captured by copy because the parameter is gone by the time the tween completes.
    const auto start = [&](Ref<SceneElement> owner, char name) {
        return Tween::Value(owner, 0, 1, 0).OnComplete([&log, name] { log += name; });
    };
    // z is begun during the step and has to wait for the next one, but CancelAll comes first.
    start(nullptr, 'a').OnUpdate([&](float) { start(nullptr, 'z'); });
    start(nullptr, 'b').Cancel();
    start(cancelled->GetTransform(), 'c');
    start(destroyed, 'd').OnUpdate([&](float) { DestroyImmediate(destroyed); });
    start(nullptr, 'e').OnUpdate([](float) { throw std::runtime_error("broken"); });
    start(nullptr, 'f');
    // Cancelling by object also covers c, whose owner is the object's Transform.
    Tween::Cancel(cancelled);
    Step();
    // d loses its owner and e throws in OnUpdate, so neither completes; the one error is e's, and
    // f still runs after it.
    EXPECT_EQ(log, "af");
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_FALSE(Tween::Scale(destroyed, 2, 1).IsRunning());

    Tween::CancelAll();
    Step();
    EXPECT_EQ(log, "af");
}

}  // namespace
}  // namespace quillby::engine
