/*
 * Exercises the services that components share: singletons, the update loop, clocks, events, the
 * state machine and the object pool. Tests set up small components or templates, trigger changes
 * at awkward moments, such as during a walk or a fire, and compare notes, logged errors and
 * surviving references. A Ref that turns false after its object is destroyed is the usual way to
 * see that something has gone. Some services keep state for the whole run, so tests that need a
 * new start call Restart, which also makes ended singletons available again.
 */
#include "engine/animation/tween.h"
#include "engine/scene/scenes.h"
#include "framework/runtime/fsm.h"
#include "tests/framework/framework_test.h"

namespace quillby::korvel {
namespace {

using Services = FrameworkTest;

class Ledger;

// Belongs to the game and refers to Ledger, which belongs to the scene. Each asks for the other
// while waking, so together they form a cycle on purpose.
class Archive : public SingletonBehaviour<Archive> {
public:
    // Lets a template set shelves, by which the test recognises that the singleton was built from
    // the template and not from scratch.
    static void Describe(Fields<Archive>& fields) { FIELD(shelves); }

    // Static, so it outlives the instances it counts; a test has to reset it before relying on it.
    static inline int shutdowns = 0;
    int shelves = 0;
    Ref<Ledger> ledger;

private:
    void OnAwake() override;
    void OnShutdown() override { ++shutdowns; }
};

class Ledger : public SingletonBehaviour<Ledger, SingletonScopeScene> {
public:
    Ref<Archive> archive;

private:
    void OnAwake() override { archive = Archive::Instance(); }
};

// Defined down here because Ledger must be a complete type before its Instance can be called.
void Archive::OnAwake() {
    ledger = Ledger::Instance();
}

COMPONENT(Archive);

TEST_F(Services, SingletonsReachEachOtherWhileWakingAndKeepToTheirScope) {
    AddTemplates("Archive: {Archive: {shelves: 3}}\nnextScene: {/Wall: {}}");
    const auto archive = Archive::Instance();
    EXPECT_EQ(archive->shelves, 3);
    // Archive wakes and asks for Ledger, which wakes and asks for Archive before the first call
    // has returned. That inner call must find the half-awake instance instead of creating another
    // one.
    EXPECT_EQ(archive->ledger->archive, archive);

    Scenes::Load("nextScene");
    Step(2);
    EXPECT_EQ(Archive::Instance(), archive);
    // Loading a scene destroys the Ledger of the old one, so the reference held by the surviving
    // Archive becomes empty. The next Instance call provides a new Ledger.
    EXPECT_FALSE(archive->ledger);
    EXPECT_TRUE(Ledger::Instance());
}

TEST_F(Services, AGameSingletonShutsDownForTheRunUnlessDestroyedByHand) {
    Archive::shutdowns = 0;
    const auto first = Archive::Instance();
    // Removal through DestroySingleton does not count as a shutdown, so the next Instance call may
    // create a successor.
    Archive::DestroySingleton();
    EXPECT_NE(Archive::Instance(), first);
    EXPECT_EQ(Archive::shutdowns, 0);

    // Destroying the scene object directly does count as a shutdown. From then on Instance returns
    // an empty reference until the restart, so that late callers do not bring the singleton back.
    DestroyImmediate(Archive::Instance()->GetSceneObject());
    EXPECT_EQ(Archive::shutdowns, 1);
    EXPECT_FALSE(Archive::Instance());

    Restart();
    EXPECT_TRUE(Archive::Instance());
}

TEST_F(Services, ASingletonIsTakenFromTheSceneIfThereIsExactlyOne) {
    const auto placed = Add<Ledger>();
    EXPECT_EQ(Ledger::Instance(), placed);
    Ledger::DestroySingleton();
    Add<Ledger>();
    Add<Ledger>();
    // With two candidates in the scene there is no right choice, so Instance throws instead of
    // picking one or adding a third.
    EXPECT_THROW(Ledger::Instance(), std::logic_error);
}

TEST_F(Services, ASecondSpawnerFindsNothingToDo) {
    const auto first = Spawn(R"(
        Everywhere: {}
        OnPhones: {}
        Spawner:
          SingletonSpawner:
            commonSingletons: [Everywhere]
            platformSingletons: [{singleton: OnPhones, platforms: [BlackBerry]}])");
    const auto second = Instantiate("Spawner");
    Step();
    // One child, not two: OnPhones is limited to a platform that the test does not run on. The
    // second spawner finds its singletons present and removes itself.
    EXPECT_EQ(first->GetTransform()->ChildCount(), 1);
    EXPECT_TRUE(first->FindChild("Everywhere"));
    EXPECT_FALSE(second);
}

// Makes the registration methods public so that a test can call them on one ticker from within the
// update of another.
class Ticker : public Behaviour {
public:
    using Behaviour::RegisterHighPriorityUpdate;
    using Behaviour::RegisterUpdate;
    using Behaviour::UnregisterUpdate;

    void OnUpdate() override {
        *calls += Name();
        // The action is taken out of the member before it is called, so it runs a single time even
        // if it throws. The name is written before that, so a throwing ticker still shows up in
        // the text.
        if (const auto action = std::exchange(once, nullptr)) action();
    }

    std::string* calls = nullptr;
    std::function<void()> once;
};

TEST_F(Services, TheUpdateWalkCopesWithChangesMadeDuringIt) {
    using Tickers = std::vector<Ref<Ticker>>;
    // A, B and C are registered, and B makes the change during the first frame. An appended D is
    // reached in that same frame. An unregistered C is still called once more, but a destroyed C
    // is not. In the last row D is put in front of the walk's position and waits for the next
    // frame, while B is pushed back and met a second time, giving "ABBC".
    const struct {
        const char* what;
        void (*doneByB)(const Tickers&);
        const char* twoFrames;
    } cases[] = {
        {"registers again", [](const Tickers& all) { all[0]->RegisterUpdate(); }, "ABC ABC "},
        {"appends", [](const Tickers& all) { all[3]->RegisterUpdate(); }, "ABCD ABCD "},
        {"unregisters", [](const Tickers& all) { all[2]->UnregisterUpdate(); }, "ABC AB "},
        {"destroys", [](const Tickers& all) { DestroyImmediate(all[2]); }, "AB AB "},
        {"throws", [](const Tickers&) { throw std::runtime_error("oops"); }, "ABC ABC "},
        {"destroys and inserts in front",
         [](const Tickers& all) {
             DestroyImmediate(all[0]);
             all[3]->RegisterHighPriorityUpdate();
         },
         "ABBC DBC "},
    };
    for (const auto& [what, doneByB, twoFrames] : cases) {
        // Tickers hold a plain pointer to the calls string of their own round. The restart has to
        // come before the next step, or the tickers of the previous case would write to a string
        // that no longer exists.
        Restart();
        std::string calls;
        Tickers all;
        for (const char* name : {"A", "B", "C", "D"}) all.emplace_back(Add<Ticker>(name))->calls = &calls;
        for (int index = 0; index < 3; ++index) all[index]->RegisterUpdate();
        all[1]->once = [&] { doneByB(all); };
        for (int frame = 0; frame < 2; ++frame, calls += ' ') Step();
        EXPECT_EQ(calls, twoFrames) << what;
    }
    // One error from six cases: the exception of the "throws" row is logged and the walk goes on
    // to C.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("oops")));
}

TEST_F(Services, ClocksMultiplyDownTheTreeAndTellChildrenFirst) {
    Clock* game = TimeManager::Instance()->NewClock("Game", TimeManager::DefaultClock());
    Clock* grid = TimeManager::Instance()->NewClock("Grid", game);
    TimeManager::DefaultClock()->SetTimeScale(3);
    // Handlers are added after the default clock was set to 3, so that change leaves no note. They
    // are told the effective scale, 3 * 0.5 = 1.5, not the clock's own 0.5. Setting the same scale
    // or pause a second time tells nobody.
    for (Clock* clock : {game, grid}) {
        clock->OnTimeScaleChanged +=
            [this, clock](float scale, bool paused) { Note(fmt::format("{} {} {}", clock->Name(), scale, paused)); };
    }
    game->SetTimeScale(0.5f);
    game->SetTimeScale(0.5f);
    Step();
    EXPECT_FLOAT_EQ(grid->Dt(), 1.5f * FRAME);
    game->SetPaused(true);
    game->SetPaused(true);
    Step();
    EXPECT_EQ(grid->Dt(), 0);
    EXPECT_THAT(TakeNotes(), ElementsAre("Grid 1.5 false", "Game 1.5 false", "Grid 0 true", "Game 0 true"));
}

// A tween that names no clock runs on the default one, as a routine does: pausing or scaling it reaches the tween.
TEST_F(Services, TweensWithoutAClockFollowTheDefaultOne) {
    Clock* game = TimeManager::Instance()->NewClock("Game", TimeManager::DefaultClock());
    float plain = 0, onGame = 0;
    // Going from 0 to 100 in 100 frames makes the value equal to the number of frames that the
    // clock has let pass: one step at triple speed gives 3.
    Tween::Value({}, 0, 100, 100 * FRAME, [&plain](float value) { plain = value; });
    Tween::Value({}, 0, 100, 100 * FRAME, [&onGame](float value) { onGame = value; }).Clock(game);
    TimeManager::DefaultClock()->SetTimeScale(3);
    Step();
    EXPECT_FLOAT_EQ(plain, 3);
    EXPECT_FLOAT_EQ(onGame, 3);
    TimeManager::DefaultClock()->SetPaused(true);
    Step(5);
    EXPECT_FLOAT_EQ(plain, 3);
    EXPECT_FLOAT_EQ(onGame, 3);
    TimeManager::DefaultClock()->SetPaused(false);
    TimeManager::DefaultClock()->SetTimeScale(1);
    game->SetPaused(true);
    Step();
    EXPECT_FLOAT_EQ(plain, 4);
    EXPECT_FLOAT_EQ(onGame, 3);
}

// Handlers may take the event's arguments or none, as OnClue and OnAnything show.
struct ClueFound : Event<const std::string&, int64_t> {};
struct DoorOpening : Event<> {};

class Listener : public Behaviour {
public:
    void OnClue(const std::string& clue, int64_t count) { heard += fmt::format("{}{} ", clue, count); }
    void OnAnything() { heard += "! "; }

    std::string heard;
};

TEST_F(Services, HandlersRegisterOnceAndEndWithTheirComponent) {
    const auto listener = Add<Listener>();
    EventManager::Register<ClueFound>(listener.Get(), &Listener::OnClue);
    EventManager::Register<ClueFound>(listener.Get(), &Listener::OnAnything);
    // The same method of the same component counts once, so the first fire writes "key1 " a single
    // time.
    EventManager::Register<ClueFound>(listener.Get(), &Listener::OnClue);
    EventManager::Register<ClueFound>(listener.Get(), Noting("lambda"));
    EventManager::Fire<ClueFound>("key", 1);
    EventManager::Unregister<ClueFound>(listener.Get(), &Listener::OnClue);
    EventManager::Fire<ClueFound>("glove", 2);
    EXPECT_EQ(listener->heard, "key1 ! ! ");

    DestroyImmediate(listener);
    Step();
    EventManager::Fire<ClueFound>("knife", 3);
    EXPECT_THAT(TakeNotes(), ElementsAre("lambda", "lambda"));
}

TEST_F(Services, AFireReachesThoseRegisteredWhenItBegan) {
    const auto first = Add();
    const auto second = Add();
    // The handler removes itself while it runs and then goes on using its captures, so the event
    // must keep it alive until it returns. The first fire still reaches second, which was
    // registered when it began, but not the handler added on the way. The exception is logged and
    // does not stop the others.
    EventManager::Register<DoorOpening>(first.Get(), [&] {
        EventManager::Unregister<DoorOpening>(first.Get());
        EventManager::Unregister<DoorOpening>(second.Get());
        EventManager::Register<DoorOpening>(first.Get(), Noting("added"));
        throw std::runtime_error("jammed");
    });
    EventManager::Register<DoorOpening>(second.Get(), Noting("removed"));
    EventManager::Fire<DoorOpening>();
    EventManager::Fire<DoorOpening>();
    EXPECT_THAT(TakeNotes(), ElementsAre("removed", "added"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("jammed")));
}

TEST_F(Services, FireAndWaitEndsAFrameAfterTheLastHandler) {
    const auto host = Add();
    EventManager::Register<DoorOpening>(host.Get(), [] {});
    // No handler returned a routine, so there is nothing to wait for and the result is an empty
    // handle.
    EXPECT_FALSE(EventManager::FireAndWait<DoorOpening>());

    EventManager::Register<DoorOpening>(host.Get(), [&] { return Invoke(host, Noting("creak"), 1.5f * FRAME); });
    // The routine that waits is younger than the one from the handler and is stepped before it.
    // The creak comes in frame 2 and is noticed in frame 3.
    const Routine all = EventManager::FireAndWait<DoorOpening>();
    Step(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("creak"));
    EXPECT_TRUE(all.IsRunning());
    Step();
    EXPECT_TRUE(all.IsFinished());
}

TEST_F(Services, TheStateMachineTriesTheAnyStateFirst) {
    FSM machine;
    machine.trackStateHistory = true;
    bool isTired = false;
    // The reference is used again after further states were created, so adding a state must not
    // move the existing ones.
    FSM::State& idle = machine.CreateState("idle").AddTransition("pressed", Events::BUTTON_PRESSED);
    // Competes with the transition of the any state for the same event. The history shows "hidden"
    // after the last "idle", so the any state wins.
    idle.AddTransition("pressed", Events::HIDE);
    machine.CreateState("pressed", {}, [this](auto&) { Note("exit"); })
        .AddTransition({.toStateName = "idle", .condition = [&](auto*, auto*) { return isTired; }});
    // There is no state called "nowhere". Taking this transition logs an error and adds nothing to
    // the history.
    machine.CreateState("hidden").AddTransition("nowhere", Events::UN_HIDE);
    machine.AnyState().AddTransition("hidden", Events::HIDE);
    EXPECT_THROW(machine.CreateState("idle"), std::invalid_argument);

    machine.Start(idle);
    machine.ProcessEvent(Events::BUTTON_PRESSED);
    // Pressed has no transition for this event, and its condition is still false in the update
    // that follows, so the state stays.
    machine.ProcessEvent(Events::FINISHED);
    machine.Update();
    EXPECT_EQ(machine.curStateName, "pressed");
    isTired = true;
    machine.Update();
    machine.ProcessEvent(Events::HIDE);
    machine.ProcessEvent(Events::UN_HIDE);
    EXPECT_THAT(machine.stateHistory, ElementsAre("idle", "pressed", "idle", "hidden"));
    EXPECT_THAT(TakeNotes(), ElementsAre("exit"));
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("Your are setting null")));
}

class Pool : public FrameworkTest {
protected:
    Pool() {
        AddTemplates("Spark: {}");
        m_spark = Assets::Require<SceneObject>("Spark");
    }

    Ref<SceneObject> m_spark;
};

TEST_F(Pool, ACopyComesBackOnceAndOnlyAfterHalfASecond) {
    const auto copy = SceneObjectPool::New(m_spark);
    SceneObjectPool::Dispose(copy);
    // The second call must not queue the copy again. Otherwise two callers could be handed the
    // same object, which the last two New calls check.
    SceneObjectPool::Dispose(copy);
    EXPECT_FALSE(copy->IsActiveSelf());
    Wait(0.4);
    EXPECT_FALSE(SceneObjectPool::HasInstances(m_spark));
    Wait(0.2);
    EXPECT_EQ(SceneObjectPool::New(m_spark), copy);
    EXPECT_TRUE(copy->IsActiveSelf());
    EXPECT_NE(SceneObjectPool::New(m_spark), copy);
}

TEST_F(Pool, AReturnScheduledBeforeACopyWasReusedLeavesItInUse) {
    const auto copy = SceneObjectPool::New(m_spark);
    SceneObjectPool::Dispose(copy, 0.2f);
    SceneObjectPool::Dispose(copy);
    // With true the copy is available at once, without the half second. The two earlier returns
    // are then out of date and must not switch off the copy after it was handed out again.
    SceneObjectPool::Dispose(copy, true);
    ASSERT_EQ(SceneObjectPool::New(m_spark), copy);
    Wait(2);
    EXPECT_TRUE(copy->IsActiveSelf());
}

TEST_F(Pool, PreloadsUpToACountAndDropsWhatItCannotUse) {
    const auto pool = SceneObjectPool::Instance();
    pool->PreLoad({{m_spark, 3}});
    // The count is a target and not an addition: three copies are there already, so asking for two
    // creates none.
    pool->PreLoad({{m_spark, 2}});
    EXPECT_EQ(pool->Stats().count, 3);

    // Was not made by the pool, so it cannot be reused and disposing destroys it.
    const auto stranger = Instantiate(m_spark);
    SceneObjectPool::Dispose(stranger);
    // Destroys the waiting copies behind the pool's back. New has to skip the dead references and
    // create a copy, the single one counted afterwards.
    pool->GetTransform()->DestroyChildren();
    Step();
    EXPECT_FALSE(stranger);
    EXPECT_TRUE(SceneObjectPool::New(m_spark));
    EXPECT_EQ(pool->Stats().count, 1);
}

}  // namespace
}  // namespace quillby::korvel
