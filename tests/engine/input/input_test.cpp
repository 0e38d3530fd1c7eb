/*
 * Feeds touches, keys and text to Input and checks what the frames after them see. The feeding
 * calls put events in a queue, Step runs a frame, and only then are the states and phases read.
 * Events fed together may be spread over several frames so that none hides another, which is why
 * the tests step more often than they feed.
 */
#include "tests/support/engine/engine_test.h"

namespace quillby::engine {
namespace {

using enum TouchPhase;

class RawInput : public test::EngineTest {
protected:
    // Collects the phases in the order of the frames. A frame without touches adds nothing, so
    // asking for more frames than needed also checks that no phase follows the last expected one.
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
    // Two moves in a row become one, so four events give three phases and the two frames left over
    // stay empty.
    EXPECT_THAT(PhasesOver(5), testing::ElementsAre(Began, Moved, Ended));
    EXPECT_EQ(Input::PointerPosition(), Vec2(90, 0));
}

TEST_F(RawInput, ARepeatIsTypedButNotPressed) {
    Input::FeedKey(Key::Escape, true);
    // A second press with no release between is a repeat. It is seen a frame after the first, as
    // typing without a new press.
    Input::FeedKey(Key::Escape, true);
    Step();
    EXPECT_TRUE(Input::WasKeyPressed(Key::Escape));
    Step();
    EXPECT_TRUE(Input::WasKeyTyped(Key::Escape));
    EXPECT_FALSE(Input::WasKeyPressed(Key::Escape));
}

// A shortcut and the digits typed after it, fed faster than frames come, in the orders that keyboards send them. A
// field ignores characters typed while Control is held, and so a digit seen with the shortcut's Control was lost.
TEST_F(RawInput, TypedTextIsSeenWithTheKeysHeldAsItWasTyped) {
    // Keys that give no character keep the empty text, and the loop below then feeds the key
    // alone.
    struct Event {
        Key key;
        bool isDown;
        const char* text = "";
    };
    const Event controlDown{Key::Control, true}, controlUp{Key::Control, false}, aDown{Key::A, true},
        aUp{Key::A, false}, oneDown{Key::Digit1, true, "1"}, oneUp{Key::Digit1, false};
    const struct {
        const char* name;
        std::vector<std::vector<Event>> frames;  // What comes in before each frame.
    } cases[] = {
        {"all at once", {{controlDown, aDown, controlUp, aUp, oneDown, oneUp, oneDown, oneUp}}},
        {"A let go first", {{controlDown, aDown, aUp, controlUp, oneDown, oneUp, oneDown, oneUp}}},
        {"Control a frame early", {{controlDown}, {aDown, controlUp, aUp, oneDown, oneUp, oneDown, oneUp}}},
        {"a digit each frame", {{controlDown, aDown, controlUp, aUp, oneDown}, {oneUp, oneDown}, {oneUp}}},
    };
    for (const auto& [name, frames] : cases) {
        SCOPED_TRACE(name);
        std::string typed;
        bool selectedAll = false;
        // Frames beyond those listed feed nothing and let the queue run empty: the first case
        // feeds eight events before one frame and has nine more frames to show them.
        for (size_t frame = 0; frame < 10; ++frame) {
            for (const Event& event : frame < frames.size() ? frames[frame] : std::vector<Event>{}) {
                Input::FeedKey(event.key, event.isDown);
                if (*event.text) Input::FeedText(event.text);
            }
            Step();
            // The press may show in any of the frames, but it counts only if Control is held in
            // that same frame.
            selectedAll |= Input::WasKeyPressed(Key::A) && Input::IsKeyHeld(Key::Control);
            if (!Input::TypedText().empty()) EXPECT_FALSE(Input::IsKeyHeld(Key::Control)) << "frame " << frame;
            typed += Input::TypedText();
        }
        EXPECT_TRUE(selectedAll);
        EXPECT_EQ(typed, "11");
        EXPECT_FALSE(Input::IsKeyHeld(Key::Control) || Input::IsKeyHeld(Key::A) || Input::IsKeyHeld(Key::Digit1));
    }
}

TEST_F(RawInput, ReleasingAllReachesWhatIsStillQueued) {
    Input::FeedTouch(1, Began, {5, 5});
    Input::FeedKey(Key::Shift, true);
    // No frame has run yet, so the touch and the key are still waiting. The touch must be seen to
    // begin before it is cancelled, and Shift must not stay held.
    Input::FeedReleaseAll();
    EXPECT_THAT(PhasesOver(3), testing::ElementsAre(Began, Canceled));
    EXPECT_FALSE(Input::IsKeyHeld(Key::Shift));
}

}  // namespace
}  // namespace quillby::engine
