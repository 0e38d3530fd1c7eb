/*
 * Plays clips on a small spawned box through Animation, Animator and Skeleton, and checks the
 * pose, events and reports that result. The clips are written inline and address child objects
 * such as Lid, whose resting pose is not neutral, so a wrong base shows in the numbers. With
 * Animation, events reach CueLog's methods by name; the Skeleton tests receive them through
 * EventFired. Wait and Step let the engine run, while Advance moves one player by an exact time.
 */
#include "engine/animation/animation.h"
#include "engine/animation/skeleton.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "tests/support/engine/engine_test.h"

namespace quillby::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Receives clip events: "Cue a" calls Cue with "a". Vanish and Calm act on the player while it is
// still firing events, the case that the destruction and replacement tests need.
class CueLog : public Component {
public:
    static void Describe(Fields<CueLog>& fields) {
        fields.Base<Component>();
        METHOD(Cue);
        METHOD(Vanish);
        METHOD(Calm);
    }

    void Cue(std::string_view name) { cues += name; }
    void Vanish() { DestroyImmediate(GetSceneObject()); }
    void Calm() { GetComponent<Animation>()->Play("calm"); }

    std::string cues;
};
COMPONENT(CueLog);

class Clips : public test::EngineTest {
protected:
    // A player of the given class with a lid that rests away from the origin, turned and enlarged.
    template <class Player>
    Ref<Player> SpawnBox(std::string_view fields) {
        AddArt("box", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect id="red" width="9" height="9"/>
                         <rect id="blue" width="9" height="9"/></svg>)");
        const std::string yaml = R"(
Box:
  CueLog: {}
  /Lid: {position: [0, 2], angle: 10, scale: 2, SpriteRenderer: box/red}
  /Shadow: {SpriteRenderer: {color: "#00000080"}}
  /Bar: {Image: {}, size: [10, 10]}
  )";
        // The yaml ends with two spaces, which indent the player's name to the level of Box's
        // other components. It is passed as an argument, so fmt does not read its braces as
        // placeholders.
        return Spawn(fmt::format("{}{}: {}", yaml, ClassNameOf(typeid(Player)), fields))
            ->template GetComponent<Player>();
    }

    static Transform& Lid() { return *Find("Lid")->GetTransform(); }
    static const std::string& LidSprite() { return Find<SpriteRenderer>("Lid")->GetSprite()->Name(); }
    static const std::string& Cues() { return Find<CueLog>("Box")->cues; }
};

TEST_F(Clips, MoveEveryKindOfPropertyRelativeToTheTemplate) {
    const auto box = SpawnBox<Animation>(R"({clips: {open: {
        Lid.position: 0=0; 1=2 4, Lid.rotation: 0=0; 1=40 InQuad, Lid.scale: 0=1; 1=2 0, alpha: 0=1; 1=0,
        Lid.color: 0=#ffffff; 1=#ff0000, Lid.sprite: 0=box/red; .5=box/blue, Lid.material._Glow: 0=0; 1=8,
        Bar.Image.fillAmount: 0=0; 1=1, Bar.RectTransform.size.x: 0=0; 1=50, Shadow.active: 0=true; .75=false}}})");
    const Ref<Renderer> shadow = Find<Renderer>("Shadow");
    box->Play();
    box->Advance(0.5f);
    // Half way through, offsets add to the rest pose and scales multiply it: position (0, 2) + (1,
    // 2), angle 10 + 40 * 0.25, scale 2 * (1.5, 0.5). Bar's width is absolute: 25, not 10 + 25.
    EXPECT_LT(Distance(Lid().LocalPosition(), {1, 4}), 1e-5);
    EXPECT_FLOAT_EQ(Lid().LocalAngle(), 20);
    EXPECT_LT(Distance(Lid().LocalScale().XY(), {3, 1}), 1e-5);
    EXPECT_EQ(Find<Renderer>("Lid")->GetColor().ToHex().substr(0, 4), "#ff8");
    // The box's alpha of 0.5 also reaches its child, whose own 0x80 is about 0.5.
    EXPECT_NEAR(shadow->Alpha(), 0.25, 0.01);
    EXPECT_EQ(LidSprite(), "box/blue");
    EXPECT_FLOAT_EQ(Find<Renderer>("Lid")->Properties().GetFloat("_Glow"), 4);
    EXPECT_FLOAT_EQ(Find<Image>("Bar")->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(Find<RectTransform>("Bar")->Width(), 25);
    EXPECT_TRUE(shadow->IsActiveSelf());
    Wait(0.6);
    EXPECT_FALSE(shadow->IsActiveSelf());
    EXPECT_FALSE(box->IsPlaying());
}

TEST_F(Clips, AFinishedPoseStaysButAnInterruptedOrReusedOneGoesBack) {
    const auto box = SpawnBox<Animation>("{clips: {gone: {use: shrink, on: Lid}, tilt: {Lid.rotation: 0=0; 1=90}}}");
    box->Play("tilt");
    Wait(0.5);
    box->Play("gone");
    // tilt was cut short, so its rotation is taken back at once, before any step.
    EXPECT_EQ(Lid().LocalAngle(), 10);
    Wait(1);
    box->Play("tilt");
    // gone ran to its end, so starting another clip leaves the Lid shrunken.
    EXPECT_EQ(Lid().LocalScale().x, 0);

    box->SetActive(false);
    box->SetActive(true);
    EXPECT_EQ(Lid().LocalScale().x, 2);
    EXPECT_FALSE(box->IsPlaying());
}

TEST_F(Clips, ASwayFollowsAnObjectThatCodeMoves) {
    const auto box = SpawnBox<Animation>("{autoPlay: true, clips: {lift: {loop: true, length: 1, Lid.y: 1}}}");
    Step(5);
    EXPECT_EQ(Lid().LocalPosition().y, 3);
    // The 1 is an offset over the position that code last set: 20 + 1, not 2 + 1, and it does not
    // pile up from step to step. ResetPose removes just the offset.
    Lid().SetLocalPosition({0, 20});
    Step(5);
    EXPECT_EQ(Lid().LocalPosition().y, 21);
    box->ResetPose();
    EXPECT_EQ(Lid().LocalPosition().y, 20);
}

TEST_F(Clips, LayersBlendAndQueuesWaitForWhatEnds) {
    const auto box = SpawnBox<Animation>(
        "{clips: {low: {Lid.x: 2, length: 1}, high: {Lid.x: 6, loop: true}, last: {Lid.y: 1, length: 1, next: low}}}");
    // On its own layer high survives Play("low") and mixes over it: 2 + 0.25 * (6 - 2) = 3,
    // visible without a step.
    box->State("high")->layer = 1;
    box->Blend("high", 0.25f);
    box->Play("low");
    box->PlayQueued("last");
    EXPECT_EQ(Lid().LocalPosition(), Vec3(3, 2));

    // At speed 0 low never ends, so the queued clip keeps waiting; at speed 2 its one second takes
    // half of one.
    box->State("low")->speed = 0;
    Wait(2);
    EXPECT_TRUE(box->IsPlaying("low"));
    box->State("low")->speed = 2;
    Wait(0.6);
    EXPECT_TRUE(box->IsPlaying("last") && box->IsPlaying("high"));
    Wait(1);
    EXPECT_TRUE(box->IsPlaying("low"));
}

TEST_F(Clips, EventsFireOnceEachPassAlsoWhenSkipped) {
    const auto box = SpawnBox<Animation>(R"({clips: {
        once: {events: 0=Cue a; .5=Cue b; 1=Cue c}, round: {loop: true, length: 1, events: 0=Cue x},
        fatal: {events: 0=Vanish; 0=Cue y}}})");
    box->Play("once");
    // The jump passes all three events; each still fires once, in order.
    box->State("once")->time = 1;
    box->Sample();
    Step(2);
    EXPECT_EQ(Cues(), "abc");
    box->Play("round");
    Wait(2.5);
    EXPECT_EQ(Cues(), "abcxxx");
    box->Play("fatal");
    Step(2);
    EXPECT_FALSE(box);
}

// However the time is cut into steps, what a clip passes after one of its events played another is never reached.
TEST_F(Clips, AClipThatItsOwnEventReplacesFiresNothingAfter) {
    const auto box = SpawnBox<Animation>(
        "{clips: {hit: {events: 0=Cue a; .1=Calm; .2=Cue b}, calm: {Lid.x: 1, length: 1, events: .5=Cue c}}}");
    // Thirty short steps and one of 0.3 s must agree. The long one covers .1 and .2 together, yet
    // b stays silent because Calm has replaced the clip; c at .5 lies out of reach.
    for (const int steps : {30, 1}) {
        Find<CueLog>("Box")->cues.clear();
        box->Play("hit");
        for (int step = 0; step < steps; ++step) box->Advance(0.3f / static_cast<float>(steps));
        EXPECT_EQ(Cues(), "a") << steps << " steps";
        EXPECT_TRUE(box->IsPlaying("calm") && !box->IsPlaying("hit")) << steps << " steps";
    }
}

TEST_F(Clips, AnAnimatorAnswersTriggersAndFlags) {
    const auto box = SpawnBox<Animator>("{clips: {idle: float, pressed: {use: press, on: Lid}, Show: pop_in}}");
    EXPECT_TRUE(box->IsPlaying("idle"));
    box->SetTrigger("Unknown");
    box->SetBool("pressed", true);
    Wait(1);
    EXPECT_LT(Lid().LocalScale().x, 2);
    box->SetBool("pressed", false);
    EXPECT_EQ(Lid().LocalScale().x, 2);
    box->SetTrigger("Show");
    EXPECT_TRUE(box->IsPlaying("Show") && !box->IsPlaying("idle"));
}

TEST_F(Clips, MistakesAreNamed) {
    const auto box =
        SpawnBox<Animation>("{clips: {a: {Hat.x: 1}, b: {Bar.Image.shine: 1}, c: {Lid.sprite: box/green}}}");
    EXPECT_FALSE(box->Play("d"));
    // The first three concern clips that were never played: a target that the box lacks is logged,
    // not thrown.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'Hat'"), HasSubstr("Image.shine"), HasSubstr("box/green"),
                                          HasSubstr("no clip 'd'")));
    // Mistakes in the definition itself throw: an unknown property, an unknown ease, and a next
    // naming a clip that the set lacks.
    for (const char* bad : {R"({"a": {"wobble": 1}})", R"({"a": {"x": "0=1 Fast"}})", R"({"a": {"next": "b"}})"}) {
        EXPECT_THROW(ClipSet(Json::Parse(bad)), JsonError) << bad;
    }
}

TEST_F(Clips, SkeletonTracksLayerQueueAndReport) {
    const auto box = SpawnBox<Skeleton>(R"({clips: {
        idle: {Lid.x: 1, length: 1}, hit: {Lid.y: 0=0; .5=4, events: .25=Boom}, lean: {Lid.x: 5}}})");
    std::string log;
    box->Completed.Add([&](TrackEntry entry) { log += "+" + entry.Name(); });
    box->Ended.Add([&](TrackEntry entry) { log += "-" + entry.Name(); });
    box->EventFired.Add([&](TrackEntry, const std::string& name) { log += name; });

    const TrackEntry hit = box->SetAnimation(0, "hit", false);
    const TrackEntry idle = box->AddAnimation(0, "idle", true);
    Wait(2.7);
    // hit ends at 0.5 s and hands over to the queued idle, whose laps complete at 1.5 and 2.5 s. A
    // looping entry completes with each lap but does not end.
    EXPECT_EQ(log, "Boom+hit-hit+idle+idle");
    EXPECT_TRUE(hit.IsComplete() && hit.HasEnded());
    EXPECT_EQ(Lid().LocalPosition(), Vec3(1, 2));

    box->SetAnimation(5, "lean", true).SetWeight(0.5f);
    // Applies the new track without letting time pass: 1 + 0.5 * (5 - 1) = 3.
    box->Advance(0);
    EXPECT_EQ(box->PoseOf(box->FindBone("Lid")).position, Vec2(3, 2));

    // A replaced entry counts as finished but not complete. Handles still answer once the skeleton
    // is gone, as orphan and idle show.
    const TrackEntry replaced = box->SetAnimation(0, "hit", false);
    const TrackEntry orphan = box->SetAnimation(0, "hit", false);
    EXPECT_TRUE(replaced.IsFinished() && !replaced.IsComplete());
    DestroyImmediate(box->GetSceneObject());
    Step();
    EXPECT_TRUE(orphan.IsFinished());
    EXPECT_EQ(idle.Name(), "idle");
}

TEST_F(Clips, ASkeletonThatAnEventDestroysReportsNothingAfter) {
    const auto box = SpawnBox<Skeleton>(R"({clips: {hit: {Lid.y: 0=0; .5=4, events: .1=Vanish; .2=Boom}}})");
    std::string log;
    box->Completed.Add([&](TrackEntry entry) { log += "+" + entry.Name(); });
    box->EventFired.Add([&](TrackEntry, const std::string& name) {
        log += name;
        if (name == "Vanish") DestroyImmediate(box->GetSceneObject());
    });
    box->SetAnimation(0, "hit", false);
    // With two tracks, the first Vanish must silence the rest of its own entry and the whole of
    // the other.
    box->SetAnimation(1, "hit", false);
    box->Advance(1);
    EXPECT_EQ(log, "Vanish");
}

// Within one long step: what an event or a completion callback replaced or destroyed has nothing more to report, and
// a listener that follows the completion does not undo what the event chose.
TEST_F(Clips, ASkeletonEntryThatItsOwnListenersEndReportsNothingAfter) {
    const auto box = SpawnBox<Skeleton>(R"({clips: {
        hit: {Lid.y: 0=0; .5=4, events: .1=Swap; .2=Boom}, idle: {Lid.x: 1, loop: true, length: 1}}})");
    std::string log;
    box->Completed.Add([&](TrackEntry entry) {
        log += "+" + entry.Name();
        // This would start hit again if the replaced entry still completed; the check of
        // Current(0) would then fail.
        if (entry.Name() == "hit") box->SetAnimation(0, "hit", false);
    });
    box->EventFired.Add([&](TrackEntry, const std::string& name) {
        log += name;
        if (name == "Swap") box->SetAnimation(0, "idle", true);
    });
    box->SetAnimation(0, "hit", false);
    box->Advance(1);
    EXPECT_EQ(log, "Swap");
    EXPECT_EQ(box->Current(0).Name(), "idle");

    log.clear();
    // The entry's own callback runs ahead of the Completed listeners, so the box is gone before
    // "+idle" could be logged.
    box->SetAnimation(0, "idle", false).OnComplete({box.Get(), [&] { DestroyImmediate(box->GetSceneObject()); }});
    box->Advance(1.5f);
    EXPECT_FALSE(box);
    EXPECT_EQ(log, "");
}

TEST_F(Clips, ADisabledSkeletonHoldsItsPoseAndASkinIsItsSetUpPose) {
    const auto box =
        SpawnBox<Skeleton>(R"({skin: Blue, animation: grow, skins: {Blue: {Lid.sprite: box/blue, Lid.scale: 2}},
                                            clips: {grow: {Lid.scale: 0=1; 1=3 Linear}}})");
    box->Advance(0.5f);
    box->SetEnabled(false);
    Wait(1);
    // Rest pose, skin and clip multiply: 2 * 2 * 2 = 8. Without the clip 4 is left, and without
    // the skin 2.
    EXPECT_EQ(Lid().LocalScale().x, 8);
    box->ClearTracks();
    box->SetToSetupPose();
    EXPECT_EQ(Lid().LocalScale().x, 4);
    EXPECT_EQ(LidSprite(), "box/blue");
    box->SetSkin("default");
    EXPECT_EQ(Lid().LocalScale().x, 2);
    EXPECT_EQ(LidSprite(), "box/red");
}

}  // namespace
}  // namespace quillby::engine
