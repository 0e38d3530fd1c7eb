#include "tests/support/engine/engine_test.h"

namespace quillby::engine {
namespace {

using enum TouchPhase;

class RawInput : public test::EngineTest {
protected:
    std::vector<TouchPhase> PhasesOver(int frames) {
        std::vector<TouchPhase> phases;
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            for (const Touch& touch : Input::Touches()) phases.push_back(touch.phase);
        }
        return phases;
    }
};

TEST_F(RawInput, ASwipeBetweenTwoFramesIsSeenWhole) {
    Input::FeedTouch(3, Began, {0, 0});
    Input::FeedTouch(3, Moved, {40, 0});
    Input::FeedTouch(3, Moved, {90, 0});
    Input::FeedTouch(3, Ended, {90, 0});
    EXPECT_THAT(PhasesOver(5), testing::ElementsAre(Began, Moved, Ended));
    EXPECT_EQ(Input::PointerPosition(), Vec2(90, 0));
}

TEST_F(RawInput, ARepeatIsTypedButNotPressed) {
    Input::FeedKey(Key::Escape, true);
    Input::FeedKey(Key::Escape, true);
    Step();
    EXPECT_TRUE(Input::WasKeyPressed(Key::Escape));
    Step();
    EXPECT_TRUE(Input::WasKeyTyped(Key::Escape));
    EXPECT_FALSE(Input::WasKeyPressed(Key::Escape));
}

TEST_F(RawInput, ReleasingAllReachesWhatIsStillQueued) {
    Input::FeedTouch(1, Began, {5, 5});
    Input::FeedKey(Key::Shift, true);
    Input::FeedReleaseAll();
    EXPECT_THAT(PhasesOver(3), testing::ElementsAre(Began, Canceled));
    EXPECT_FALSE(Input::IsKeyHeld(Key::Shift));
}

}  // namespace
}  // namespace quillby::engine
