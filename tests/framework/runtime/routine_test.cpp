/*
 * Runs coroutine routines frame by frame and checks when their waits end, what stops them and what
 * happens to their variables. Tests start a routine on a host component, move simulated time with
 * Step or Wait, and then compare either a frame count or the notes that the routines left behind.
 * Because notes are kept in order, the expected lists also fix which routine is resumed first
 * within a frame. Many durations are half frames, such as 1.5f * FRAME, so that rounding cannot
 * shift an end by a frame.
 */
#include "framework/runtime/korvel_config.h"
#include "framework/runtime/routine_runner.h"
#include "framework/ui/popup.h"
#include "tests/framework/framework_test.h"

namespace quillby::korvel {
namespace {

class Routines : public FrameworkTest {
protected:
    // Both parameters are taken by value because the body goes on after the caller's statement has
    // ended; references would dangle after the first yield.
    Steps CoWaitThenNote(Yield wait, std::string what) {
        co_yield wait;
        Note(what);
    }

    Routine Start(Yield wait, std::string what = "done", Clock* clock = nullptr, std::string id = {}) {
        return RunRoutine(m_host, CoWaitThenNote(std::move(wait), std::move(what)), clock, std::move(id));
    }

    // A result of 0 means that the routine had already ended when RunRoutine returned. The limit
    // of 1000 turns a routine that never ends into a failed comparison instead of a hanging test.
    int FramesUntilEnd(const Routine& routine) {
        int frames = 0;
        for (; routine.IsRunning() && frames < 1000; ++frames) Step();
        return frames;
    }

    static Clock* NewClock(Clock* parent = TimeManager::DefaultClock()) {
        return TimeManager::Instance()->NewClock("Test", parent);
    }

    Ref<Behaviour> m_host = Add();
};

// The co_return is what makes this a coroutine; it ends without ever yielding.
Steps CoNothing() {
    co_return;
}

Steps CoFrames(int count) {
    for (int frame = 0; frame < count; ++frame) co_yield {};
}

// Stays unfinished until a test sets the flag, so the test decides in which frame the operation
// completes.
struct Pending : AsyncOperation {
    bool IsDone() const override { return done; }
    bool done = false;
};

TEST_F(Routines, EachWaitCostsItsFrames) {
    const auto ended = [&] { return RunRoutine(m_host, CoNothing()); };
    const auto lasting = [&](int frames) { return RunRoutine(m_host, CoFrames(frames)); };
    const auto cancelled = [&] {
        const TweenHandle tween = Tween::Scale(m_host, 2, 1.5f * FRAME);
        tween.Cancel();
        return tween;
    };
    // Each wait is built by a function, not stored ready-made, since building some of them already
    // starts a routine or a tween. Built with the table, they would run on while earlier rows are
    // measured. Time is rounded up to whole frames: after four frames 4.5 have not passed, so that
    // wait costs 5. Lasting(3) is started before its waiter and stepped after it, so the waiter
    // sees the end one frame late, in frame 4.
    const struct {
        const char* what;
        std::function<Yield()> wait;
        int frames;
    } cases[] = {
        {"nothing", [] { return Yield(); }, 1},
        {"no time", [] { return Co::Wait(0); }, 1},
        {"time", [] { return Co::Wait(4.5f * FRAME); }, 5},
        {"real time", [] { return Co::WaitRealtime(4.5f * FRAME); }, 5},
        {"what is true already", [] { return Co::WaitUntil([] { return true; }); }, 1},
        {"a time-out", [] { return Co::WaitUntil([] { return false; }, 2.5f * FRAME); }, 3},
        {"an empty handle", [] { return Yield(Routine()); }, 1},
        {"no routine", [] { return Co::Wait(Routine()); }, 1},
        {"no routine, or continue", [] { return Co::WaitOrContinue({}); }, 0},
        {"an ended routine", [&] { return Co::Wait(ended()); }, 1},
        {"an ended routine, yielded itself", [&] { return Yield(ended()); }, 0},
        {"an ended routine, or continue", [&] { return Co::WaitOrContinue(ended()); }, 0},
        {"an older routine, which is stepped later", [&] { return Co::Wait(lasting(3)); }, 4},
        {"the longest of several", [&] { return Co::Wait({lasting(1), Routine(), lasting(3)}); }, 4},
        {"a tween, which moves after the update", [&] { return Co::Wait(Tween::Scale(m_host, 2, 1.5f * FRAME)); }, 3},
        {"no tween", [] { return Co::Wait(TweenHandle()); }, 0},
        {"a cancelled tween", [&] { return Co::Wait(cancelled()); }, 0},
        {"tweens of which none runs", [&] { return Co::Wait(std::vector{TweenHandle(), cancelled()}); }, 0},
        {"a popup that is gone", [] { return Co::Wait(Ref<Popup>()); }, 0},
    };
    for (const auto& [what, wait, frames] : cases) EXPECT_EQ(FramesUntilEnd(Start(wait())), frames) << what;
}

// The child is started from inside the parent and is therefore the younger one. It is stepped
// before its parent, which notices the end in the same frame: 3 frames, not the 4 that an older
// routine costs.
Steps CoParent(Ref<Behaviour> host) {
    co_yield Co::Wait(RunRoutine(host, CoFrames(3)));
}

// Yielded Steps run as part of this routine. The finished and the empty ones cost nothing, so the
// sum is 0 + 0 + 2 + 1 = 3 frames.
Steps CoInPlace() {
    co_yield CoNothing();
    co_yield Steps();
    co_yield CoFrames(2);
    co_yield CoFrames(1);
}

TEST_F(Routines, ChildrenAndStepsInPlaceCostNoFrameOfTheirOwn) {
    EXPECT_EQ(FramesUntilEnd(RunRoutine(m_host, CoParent(m_host))), 3);
    EXPECT_EQ(FramesUntilEnd(RunRoutine(m_host, CoInPlace())), 3);
}

TEST_F(Routines, APausedAncestorStopsOnlyTimeAndTheOwnClockStopsAll) {
    Clock* game = NewClock();
    Clock* grid = NewClock(game);
    // The grid clock is not paused itself, but it inherits a standstill from game. A timed wait on
    // it makes no progress, while a condition on it is still checked. The routine directly on game
    // is not resumed at all, even though its condition is true.
    Start(Co::Wait(0.1f), "time", grid);
    Start(Co::WaitUntil([] { return true; }), "condition", grid);
    Start(Co::WaitUntil([] { return true; }), "own clock", game);
    game->SetPaused(true);
    Wait(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("condition"));

    game->SetPaused(false);
    game->SetTimeScale(2);
    // At double speed these four frames are enough for the 0.1 seconds, none of which had been
    // used up during the pause.
    Step(4);
    EXPECT_THAT(TakeNotes(), ElementsAre("own clock", "time"));
}

TEST_F(Routines, StoppingReleasesWaitersAndGoesByHostAndId) {
    const Routine first = Start(Co::Wait(1), "first", nullptr, "blink");
    Start(Co::Wait(1), "second", nullptr, "blink");
    Start(Co::Wait(1), "other id", nullptr, "fade");
    const auto other = Add();
    // Has the same id as the routines above but another host, so stopping "blink" on m_host must
    // leave it alone. It is released when first is stopped, which is why "waiter" is noted before
    // "second" has run its full second.
    RunRoutine(other, CoWaitThenNote(first, "waiter"), "blink");

    // Stops one routine, the oldest with this id; "second" keeps running. Stopping first again by
    // its handle then returns false because it has already ended.
    EXPECT_TRUE(StopRoutine(m_host, "blink"));
    EXPECT_FALSE(StopRoutine(m_host, first));
    StopAllRoutines(m_host, "fade");
    Wait(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("waiter", "second"));

    Start(Co::Wait(1));
    StopAllRoutines(m_host);
    EXPECT_THAT(RoutineRunner::Instance()->Routines(), IsEmpty());
}

class Actor : public Behaviour {
public:
    // The member is read after its object was destroyed and the routine stopped, so the object has
    // to stay in memory until the code reaches its next yield. That yield is never resumed, which
    // leaves 7 and not -1.
    Steps CoDestroySelf(std::shared_ptr<int> progress) {
        co_yield {};
        DestroyImmediate(GetSceneObject());
        StopAllRoutines(this);
        *progress = m_secret.front();
        co_yield {};
        *progress = -1;
    }

    // A stopped routine still runs up to its next yield. The wait there would normally continue
    // without losing a frame, but a stopped routine does not get past it, so the count remains 1.
    Steps CoStopSelf(std::shared_ptr<int> progress) {
        co_yield {};
        StopAllRoutines(this);
        ++*progress;
        co_yield Co::WaitOrContinue({});
        ++*progress;
    }

    // Hosted by another object in the test, so it wakes up after its own actor was destroyed and
    // must still be able to read the member.
    Steps CoTell(std::shared_ptr<int> progress) {
        co_yield Co::Wait(0.2f);
        *progress = m_secret.front();
    }

    Steps CoThrow() {
        co_yield {};
        throw std::runtime_error("no clue");
    }

private:
    std::vector<int> m_secret = {7};
};

TEST_F(Routines, MayDestroyStopAndOutliveTheirOwnObject) {
    const struct {
        Steps (Actor::*code)(std::shared_ptr<int>);
        bool outlives;
        int progress;
    } cases[] = {{&Actor::CoDestroySelf, false, 7}, {&Actor::CoStopSelf, false, 1}, {&Actor::CoTell, true, 7}};
    for (const auto& [code, outlives, expected] : cases) {
        const auto progress = std::make_shared<int>();
        const auto actor = Add<Actor>();
        const Routine routine = RunRoutine(outlives ? m_host : Ref<Behaviour>(actor), (*actor.*code)(progress));
        if (outlives) Destroy(actor->GetSceneObject());
        Wait(1);
        EXPECT_EQ(*progress, expected);
        // The handle is still in scope here, yet only the local pointer may be left. The copy
        // inside the coroutine has to be released when the routine ends, not when the last handle
        // goes away.
        EXPECT_EQ(progress.use_count(), 1) << "a handle must not keep the code's variables";
    }
}

TEST_F(Routines, EndWithTheirHostButNotWhenItIsInactive) {
    Start(Co::Wait(0.1f), "inactive");
    Start(Co::Wait(0.5f), "destroyed");
    m_host->SetActive(false);
    // 0.3 seconds lies between the two waits: the first ends on an inactive host, the second is
    // cut off by the destruction.
    Destroy(m_host->GetSceneObject(), 0.3f);
    Wait(1);
    // This would write its note without waiting a single frame if a routine could start on a
    // destroyed host.
    Start(Co::WaitOrContinue({}), "no host");
    EXPECT_THAT(TakeNotes(), ElementsAre("inactive"));
}

TEST_F(Routines, TheEngineKindIgnoresClocksAndEndsOnDisable) {
    TimeManager::DefaultClock()->SetPaused(true);
    RunEngineRoutine(m_host, CoWaitThenNote(Co::Wait(0.1f), "early"));
    RunEngineRoutine(m_host, CoWaitThenNote(Co::Wait(0.5f), "late"));
    Wait(0.3);
    // Switching off and on again without a step between them is enough to end the routine for
    // good; "late" does not resume.
    m_host->SetActive(false);
    m_host->SetActive(true);
    Wait(1);
    EXPECT_THAT(TakeNotes(), ElementsAre("early"));
}

TEST_F(Routines, AFailureIsLoggedByNameAndEndsThatRoutineAlone) {
    KorvelConfig::cheats = true;
    const auto actor = Add<Actor>("Suspect");
    // Waits for the routine that throws. Its "done" shows that a failure releases waiters just
    // like a normal end does.
    Start(RunRoutine(actor, actor->CoThrow()));
    Step(2);
    KorvelConfig::cheats = false;
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(StartsWith("Routine exception: no clue"),
                                                HasSubstr("  Suspect: quillby.korvel.Actor.CoThrow\n"))));
    EXPECT_THAT(TakeNotes(), ElementsAre("done"));
}

TEST_F(Routines, AnOperationsTimeOutCanEndTheWaitOrOnlyPrompt) {
    const auto operation = std::make_shared<Pending>();
    // With false the time-out calls the handler and ends the wait. With true the handler is a
    // reminder that can come again, and the wait lasts until the operation is done. The second
    // routine is younger and stepped first, so "prompt" precedes "gave up".
    Start(Co::Wait(operation, 1.5 * FRAME, Noting("gave up"), false), "impatient");
    Start(Co::Wait(operation, 1.5 * FRAME, Noting("prompt"), true), "patient");
    Step(3);
    operation->done = true;
    Step();
    EXPECT_THAT(TakeNotes(), ElementsAre("prompt", "gave up", "impatient", "prompt", "patient"));
}

TEST_F(Routines, DelayedCallsNeverComeAtOnceAndRepeat) {
    Invoke(m_host, Noting("once"), 0);
    // The first tick falls in frame 2 and the second within the five steps. A third would be due
    // after them, but the routine is stopped by then.
    const Routine ticking = InvokeRepeating(m_host, Noting("tick"), 1.5f * FRAME, 2.5f * FRAME);
    EXPECT_THAT(TakeNotes(), IsEmpty());
    Step(5);
    ticking.Stop();
    Step(10);
    EXPECT_THAT(TakeNotes(), ElementsAre("once", "tick", "tick"));
}

}  // namespace
}  // namespace quillby::korvel
