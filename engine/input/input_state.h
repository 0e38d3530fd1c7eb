#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace quillby::engine {

// The state behind Input: the events that wait, and what they came to in this frame.
class InputState {
public:
    void BeginFrame();

private:
    friend class Input;

    using Keys = std::bitset<static_cast<size_t>(Key::Count)>;

    // A key going down or up, or characters typed (with no key), kept in one line so that text is seen with the
    // keys that were held as it was typed.
    struct KeyEvent {
        Key key;
        bool isDown;
        std::string text;
    };

    // Each is false for an event that would hide an earlier one of this frame, and so must wait for the next.
    bool Apply(const Touch& event);
    bool Apply(const KeyEvent& event);

    std::vector<Touch> m_touchEvents;
    std::vector<KeyEvent> m_keyEvents;
    Vec2 m_pendingScroll;

    std::vector<Touch> m_touches;
    Vec2 m_pointerPosition;
    Vec2 m_scroll;
    std::string m_text;
    Keys m_held, m_pressed, m_released, m_typed;
    bool m_multiTouchEnabled = true;
};

}  // namespace quillby::engine
