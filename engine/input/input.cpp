/*
 * Queues what the Feed functions report and turns it, frame by frame, into the state that the
 * queries read. BeginFrame clears what belonged to the last frame, then applies waiting events in
 * order until one would hide an earlier one; that one and those behind it wait. Touches and keys
 * have separate queues, so neither holds up the other. Scrolling is summed and handed over whole.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/application.h"
#include "engine/input/input_state.h"

namespace quillby::engine {
namespace {

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

size_t Bit(Key key) {
    return static_cast<size_t>(key);
}

InputState& State() {
    return Service<InputState>();
}

}  // namespace

void InputState::BeginFrame() {
    std::erase_if(m_touches, [](const Touch& touch) { return IsOver(touch.phase); });
    // Leaving out the delta sets it back to zero.
    for (Touch& touch : m_touches) touch = {touch.id, TouchPhase::Stationary, touch.position};
    m_pressed = m_released = m_typed = {};
    m_scroll = std::exchange(m_pendingScroll, {});
    m_text.clear();

    const auto applyInOrder = [this](auto& events) {
        auto event = events.begin();
        while (event != events.end() && Apply(*event)) ++event;
        // Stopping at the first refusal keeps the order. A touch that began, moved and ended
        // between two frames is thus seen over three.
        events.erase(events.begin(), event);
    };
    applyInOrder(m_touchEvents);
    applyInOrder(m_keyEvents);
}

bool InputState::Apply(const Touch& event) {
    const auto touch = std::ranges::find(m_touches, event.id, &Touch::id);
    if (touch == m_touches.end()) {
        // Other phases of an unknown touch are dropped, such as a cancel that comes after its end.
        if (event.phase == TouchPhase::Began) m_touches.push_back(event);
    } else {
        // A quick swipe is seen as a move before it is seen as an end.
        const bool isBusy = touch->phase == TouchPhase::Began || IsOver(touch->phase) ||
                            (touch->phase == TouchPhase::Moved && IsOver(event.phase));
        if (isBusy) return false;
        // Moves within one frame add up: from x = 10 to 14 to 20 gives 4 + 6 = 10.
        touch->delta += event.position - touch->position;
        if (IsOver(event.phase)) {
            touch->phase = event.phase;
        } else if (event.position != touch->position) {
            touch->phase = TouchPhase::Moved;
        }
        touch->position = event.position;
    }
    if (event.phase != TouchPhase::Canceled) m_pointerPosition = event.position;
    return true;
}

bool InputState::Apply(const KeyEvent& event) {
    if (event.key == Key::None) {
        m_text += event.text;
        return true;
    }
    const size_t bit = Bit(event.key);
    // One change of a key per frame: a release waits behind its press, and a new press behind a
    // release.
    if (m_typed[bit] || m_released[bit]) return false;
    // A key let go in the frame in which another went down waits for the next, so that the press is seen with the
    // keys held for it, as Control is for Control+A.
    if (!event.isDown && m_typed.any()) return false;
    m_typed[bit] = event.isDown;
    // A repeat finds the key already held, so it counts as typed but not as pressed.
    m_pressed[bit] = event.isDown && !m_held[bit];
    m_released[bit] = !event.isDown && m_held[bit];
    m_held[bit] = event.isDown;
    return true;
}

std::span<const Touch> Input::Touches() {
    return State().m_touches;
}

bool Input::IsMultiTouchEnabled() {
    return State().m_multiTouchEnabled;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    State().m_multiTouchEnabled = enabled;
}

Vec2 Input::PointerPosition() {
    return State().m_pointerPosition;
}

Vec2 Input::ScrollDelta() {
    return State().m_scroll;
}

bool Input::IsKeyHeld(Key key) {
    return State().m_held[Bit(key)];
}

bool Input::WasKeyPressed(Key key) {
    return State().m_pressed[Bit(key)];
}

bool Input::WasKeyReleased(Key key) {
    return State().m_released[Bit(key)];
}

bool Input::WasKeyTyped(Key key) {
    return State().m_typed[Bit(key)];
}

const std::string& Input::TypedText() {
    return State().m_text;
}

void Input::FeedTouch(int id, TouchPhase phase, Vec2 position) {
    State().m_touchEvents.push_back({id, phase, position});
}

void Input::FeedKey(Key key, bool isDown) {
    // An event without a key would be taken for text.
    if (key != Key::None) State().m_keyEvents.push_back({key, isDown, {}});
}

void Input::FeedScroll(Vec2 notches) {
    State().m_pendingScroll += notches;
}

void Input::FeedText(std::string_view text) {
    if (!text.empty()) State().m_keyEvents.push_back({Key::None, false, std::string(text)});
}

void Input::FeedReleaseAll() {
    InputState& state = State();
    std::map<int, Vec2> lastPositions;
    for (const Touch& touch : state.m_touches) lastPositions[touch.id] = touch.position;
    // Queued events come second, so that the latest position wins. The cancels then join the end
    // of the queue, and a touch still waiting to begin is seen before it is cancelled.
    for (const Touch& event : state.m_touchEvents) lastPositions[event.id] = event.position;
    for (const auto& [id, position] : lastPositions) FeedTouch(id, TouchPhase::Canceled, position);

    // Plays the waiting events over a copy to learn which keys will be down after them. A held key
    // whose release is queued gets no second one, while a queued press gets its release.
    InputState::Keys keys = state.m_held;
    for (const InputState::KeyEvent& event : state.m_keyEvents) {
        if (event.key != Key::None) keys[Bit(event.key)] = event.isDown;
    }
    for (size_t bit = 0; bit < keys.size(); ++bit) {
        if (keys[bit]) FeedKey(static_cast<Key>(bit), false);
    }
}

}  // namespace quillby::engine
