// The tree of actions that shows one step of the rules: children in turn or all at once, one run per lease, and the
// lookups by which an action takes the events it caused into its own hands.

#include <fmt/format.h>

#include "engine/scene/frame_time.h"
#include "game/level/actions/game_action_pool.h"
#include "game/level/actions/layer_actions.h"
#include "tests/game/level/playback_fixture.h"

namespace quillby::game {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

// Plays for some frames and writes down when it starts and ends, in frames from the fixture's zero.
class Timed final : public GameAction {
public:
    using Log = std::vector<std::string>;

    Timed(std::string name, int frames, Log& log, std::function<void()> onStart = {})
        : m_name(std::move(name)), m_frames(frames), m_log(&log), m_onStart(std::move(onStart)) {}

    static inline int zero = 0;

private:
    Routine Play() override {
        Note("starts");
        if (m_onStart) m_onStart();
        if (m_frames > 0) return Start(CoPlay());
        Note("ends");
        return RunChildrenAndDispose();
    }

    Steps CoPlay() {
        for (int frame = 0; frame < m_frames; ++frame) co_yield {};
        Note("ends");
        co_yield Co::WaitOrContinue(RunChildrenAndDispose());
    }

    void Note(std::string_view what) const {
        m_log->push_back(fmt::format("{} {} at {}", m_name, what, FrameTime::FrameCount() - zero));
    }

    std::string m_name;
    int m_frames;
    Log* m_log;
    std::function<void()> m_onStart;
};

class ActionTree : public Playback {
protected:
    // Plays the action to its end, and writes down when that was.
    void RunToEnd(GameAction& action, Timed::Log& log) {
        Timed::zero = FrameTime::FrameCount();
        const Routine run = action.Run();
        ASSERT_TRUE(StepUntil([&] { return run.IsFinished(); }, 1));
        log.push_back(fmt::format("parent ends at {}", FrameTime::FrameCount() - Timed::zero));
    }

    GameActionPool pool{Handler()};
};

// The first child adds another to the parent as it starts, which plays too. A child that has nothing to wait for costs
// no frame.
TEST_F(ActionTree, ASequencePlaysEachChildWhenTheOneBeforeHasEndedAndAGroupPlaysThemAllAtOnce) {
    const struct {
        bool sequential;
        std::vector<std::string> played;
    } cases[] = {
        {true,
         {"a starts at 0", "a ends at 0", "b starts at 0", "b ends at 3", "c starts at 3", "c ends at 3",
          "added starts at 3", "added ends at 5", "parent ends at 5"}},
        {false,
         {"a starts at 0", "a ends at 0", "b starts at 0", "c starts at 0", "c ends at 0", "added starts at 0",
          "added ends at 2", "b ends at 3", "parent ends at 3"}},
    };
    for (const auto& [sequential, played] : cases) {
        Timed::Log log;
        GameAction& parent = sequential ? static_cast<GameAction&>(pool.Lease(SequentialGroupAction()))
                                        : pool.Lease(ConcurrentGroupAction());
        parent.AddChild(pool.Lease(Timed("a", 0, log, [&] { parent.AddChild(pool.Lease(Timed("added", 2, log))); })));
        parent.AddChild(pool.Lease(Timed("b", 3, log)));
        parent.AddChild(pool.Lease(Timed("c", 0, log)));

        RunToEnd(parent, log);
        EXPECT_THAT(log, ElementsAreArray(played)) << (sequential ? "in turn" : "at once");
        EXPECT_THAT(pool.LeasedActions(), IsEmpty());
    }
}

TEST_F(ActionTree, AnActionRunsOncePerLeaseAndGoesBackToItsPoolOnce) {
    Timed::Log log;
    Timed& slow = pool.Lease(Timed("slow", 3, log));
    const Routine running = slow.Run();
    EXPECT_TRUE(running.IsRunning());
    EXPECT_THAT([&] { slow.Run(); },
                testing::ThrowsMessage<std::logic_error>(HasSubstr("Trying to run game action multiple times: ")));
    ASSERT_TRUE(StepUntil([&] { return running.IsFinished(); }, 1));
    EXPECT_THAT(pool.LeasedActions(), IsEmpty());
    EXPECT_THAT([&] { slow.Dispose(); }, testing::ThrowsMessage<std::logic_error>(HasSubstr("Object disposed twice")));

    // Taken again, the same object plays again. With nothing to wait for, it is back in its pool when `Run` returns.
    Timed& again = pool.Lease(Timed("again", 0, log));
    EXPECT_EQ(&again, &slow);
    EXPECT_THAT(pool.LeasedActions(), ElementsAre(&again));
    EXPECT_FALSE(again.Run());
    EXPECT_THAT(pool.LeasedActions(), IsEmpty());

    // Playing only the children of an action without any gives it back at once.
    GameAction& empty = pool.Lease(ConcurrentGroupAction());
    EXPECT_FALSE(empty.RunChildrenAndDispose());
    EXPECT_THAT(pool.LeasedActions(), IsEmpty());
}

// A lookup matches one class exactly: water is not found as any spread. Extracted children keep their order, and still
// know the parent they were taken from.
TEST_F(ActionTree, ChildrenAreFoundByTheirExactClassAndExtractedInTheirOrder) {
    GameAction& parent = pool.Lease(ConcurrentGroupAction());
    auto& first = pool.Lease(LayerReplacedAction(1));
    auto& carpet = pool.Lease(CarpetSpreadAction());
    auto& second = pool.Lease(LayerReplacedAction(2));
    auto& water = pool.Lease(WaterSpreadAction({0, 0}, {1, 0}, 1));
    for (GameAction* child : std::initializer_list<GameAction*>{&first, &carpet, &second, &water}) {
        parent.AddChild(*child);
    }

    EXPECT_EQ(parent.FindChild<SpreadAction>(), nullptr);
    EXPECT_EQ(parent.FindChild<WaterSpreadAction>(), &water);
    EXPECT_EQ(parent.FindChild<LayerReplacedAction>(), &first);
    EXPECT_THAT(parent.ExtractChildren<LayerReplacedAction>(), ElementsAre(&first, &second));
    EXPECT_THAT(parent.Children(), ElementsAre(&carpet, &water));
    EXPECT_EQ(second.Parent(), &parent);
    EXPECT_EQ(parent.ExtractChild<SpreadAction>(), nullptr);
    EXPECT_EQ(parent.ExtractChild<CarpetSpreadAction>(), &carpet);
    EXPECT_THAT(parent.Children(), ElementsAre(&water));

    for (GameAction* action : std::initializer_list<GameAction*>{&parent, &first, &carpet, &second, &water}) {
        action->Dispose();
    }
}

}  // namespace
}  // namespace quillby::game
