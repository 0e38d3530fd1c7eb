/*
 * Keeps one record for each finger across frames and tells handlers about first touches and the
 * back button. Each update fills the records from real fingers or, when there are none, from the
 * mouse, then moves the cursors, notifies the touch handlers and asks the back button handlers.
 * The order matters, as the later steps read the records that the first has just renewed.
 */
#include "framework/input/input_manager.h"

#include <algorithm>
#include <optional>

#include "base/log.h"
#include "engine/platform/screen.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/events/event_system.h"
#include "framework/runtime/time_manager.h"

namespace quillby::korvel {
namespace {

using enum TouchPhase;

template <class Listener>
void AddTo(std::vector<Listener>& handlers, Listener handler) {
    // Listeners whose object is gone are cleared out on each addition, so the list does not fill
    // up with them. An empty handler is not added.
    std::erase_if(handlers, [](const Listener& known) { return known.IsExpired(); });
    if (handler) handlers.push_back(std::move(handler));
}

template <class Listener>
bool RemoveFrom(std::vector<Listener>& handlers, const Listener& handler) {
    const auto found = std::ranges::find(handlers, handler);
    if (found == handlers.end()) return false;
    handlers.erase(found);
    return true;
}

bool IsOver(TouchPhase phase) {
    return phase == Ended || phase == Canceled;
}

void SetPhase(TouchEvent& record, TouchPhase phase) {
    record.phase = phase;
    record.tapCount = 1;
    // Adds up only over successive stationary frames; any other phase starts it again from 0.
    record.stationaryTime = phase == Stationary ? record.stationaryTime + TimeManager::DefaultClock()->Dt() : 0;
}

std::optional<TouchPhase> RightButtonPhase() {
    // Press and release are asked about before the held state, so that the frame of a press gives
    // Began and not Stationary.
    if (Input::WasKeyPressed(Key::MouseRight)) return Began;
    if (Input::WasKeyReleased(Key::MouseRight)) return Ended;
    return Input::IsKeyHeld(Key::MouseRight) ? std::optional(Stationary) : std::nullopt;
}

}  // namespace

COMPONENT(InputManager);

void InputManager::AddTouchHandler(TouchHandler handler) {
    if (const auto manager = Instance()) AddTo(manager->m_touchHandlers, std::move(handler));
}

void InputManager::RemoveTouchHandler(const TouchHandler& handler) {
    const auto manager = Instance();
    if (manager && !RemoveFrom(manager->m_touchHandlers, handler)) {
        Log::Warning("Attempted to remove non-existent touch handler!");
    }
}

void InputManager::AddBackButtonHandler(BackButtonHandler handler) {
    if (const auto manager = Instance()) AddTo(manager->m_backButtonHandlers, std::move(handler));
}

void InputManager::RemoveBackButtonHandler(const BackButtonHandler& handler) {
    const auto manager = Instance();
    if (manager && !RemoveFrom(manager->m_backButtonHandlers, handler)) {
        Log::Warning("Attempted to remove non-existent back button handler!");
    }
}

const TouchEvent* InputManager::GetTouch(int index) const {
    if (index > 0 && !Input::IsMultiTouchEnabled()) return nullptr;
    return index >= 0 && index < TouchCount() ? &m_touches[index] : nullptr;
}

void InputManager::SetInputEnabled(bool enabled) {
    m_inputEnabled = enabled;
    if (enabled) return;
    // Updates stop while input is off, so the records would otherwise stay as they are and the
    // cursors stay visible.
    m_touches.clear();
    MoveCursors();
}

void InputManager::SetCursorOneActive(bool active) {
    if (m_cursorOne) m_cursorOne->SetActive(active);
}

void InputManager::SetCursorTwoActive(bool active) {
    if (m_cursorTwo) m_cursorTwo->SetActive(active);
}

void InputManager::OnStart() {
    m_cursorOne = SceneObject::Find("CursorOne");
    m_cursorTwo = SceneObject::Find("CursorTwo");
    MoveCursors();
    m_lastMousePosition = Input::PointerPosition();
    // Creating the clocks from within an update would give this component a second turn in that frame.
    TimeManager::Instance();
    RegisterUpdate();
}

void InputManager::OnUpdate() {
    if (!m_inputEnabled) return;
    // With no touches at all the mouse path runs too, and its clean-up removes the records of
    // fingers that have been lifted.
    if (std::ranges::any_of(Input::Touches(), [](const Touch& touch) { return touch.id != Touch::MOUSE_ID; })) {
        UpdateFingers();
    } else {
        UpdateMouse();
    }
    MoveCursors();
    NotifyTouchHandlers();
    if (Input::WasKeyPressed(Key::Escape)) AskBackButtonHandlers();
}

void InputManager::UpdateFingers() {
    const std::span<const Touch> touches = Input::Touches();
    std::erase_if(m_touches, [&](const TouchEvent& record) {
        return std::ranges::find(touches, record.fingerId, &Touch::id) == touches.end();
    });
    for (const Touch& touch : touches) {
        TouchEvent& record = RecordOf(touch.id);
        if (touch.phase == Began) record.startPosition = touch.position;
        // This is still the phase of the previous frame. A new record holds Canceled, so a finger
        // does not count as at rest in its first frame.
        const bool wasAtRest = record.phase == Began || record.phase == Stationary;
        const bool hasDrifted = Distance(record.startPosition, touch.position) >= EventSystem::DragThreshold();
        // A new or finished record has no useful last position, so the engine's own delta is
        // taken. Otherwise the difference is formed here, before the position is overwritten.
        record.deltaPosition = IsOver(record.phase) ? touch.delta : touch.position - record.position;
        record.position = touch.position;
        record.deltaTime = FrameTime::UnscaledDelta();
        SetPhase(record, wasAtRest && hasDrifted ? Moved : touch.phase);
    }
}

void InputManager::UpdateMouse() {
    const auto left = Input::Touches().empty() ? std::nullopt : std::optional(Input::Touches().front().phase);
    const auto right = RightButtonPhase();
    // A press starts from the current position, so its first delta is zero however far the pointer
    // moved while no button was down.
    if (left == Began || right == Began) m_lastMousePosition = Input::PointerPosition();

    std::erase_if(m_touches, [&](const TouchEvent& record) {
        return !(record.fingerId == MOUSE_FINGER && (left || right)) &&
               !(record.fingerId == MIRRORED_MOUSE_FINGER && right);
    });
    // The left button decides the first finger's phase when both are down. The right button alone
    // moves both fingers.
    if (left || right) TrackMouseFinger(MOUSE_FINGER, left ? *left : *right, Vec2::ONE);
    // The right button alone mirrors through the middle of the screen, with the left one only
    // sideways. On a 1000 by 600 screen a pointer at (700, 400) puts the second finger at (300,
    // 200), or at (300, 400) with both buttons.
    if (right) TrackMouseFinger(MIRRORED_MOUSE_FINGER, *right, {-1, left ? 1 : -1});
    m_lastMousePosition = Input::PointerPosition();
}

void InputManager::TrackMouseFinger(int fingerId, TouchPhase buttonPhase, Vec2 mirror) {
    const Vec2 center = Screen::Size() / 2;
    TouchEvent& record = RecordOf(fingerId);
    record.deltaTime = TimeManager::DefaultClock()->Dt();
    record.position = center + (Input::PointerPosition() - center) * mirror;
    record.deltaPosition = (Input::PointerPosition() - m_lastMousePosition) * mirror;
    if (buttonPhase == Began) record.startPosition = record.position;
    // Between press and release the phase is judged by the distance from the start, not by the
    // button. A pointer that returns to within the threshold counts as stationary again.
    if (buttonPhase == Began || IsOver(buttonPhase)) return SetPhase(record, buttonPhase);
    SetPhase(record,
             Distance(record.startPosition, record.position) > EventSystem::DragThreshold() ? Moved : Stationary);
}

// Adding a record may move the others in memory, so a reference from an earlier call must not be
// used after the next one.
TouchEvent& InputManager::RecordOf(int fingerId) {
    const auto found = std::ranges::find(m_touches, fingerId, &TouchEvent::fingerId);
    return found != m_touches.end() ? *found : m_touches.emplace_back(TouchEvent{.fingerId = fingerId});
}

void InputManager::MoveCursors() {
    const auto follow = [](Ref<SceneObject> cursor, const TouchEvent* touch) {
        if (!cursor) return;
        cursor->SetActive(touch != nullptr);
        // Cursors are placed relative to the middle of the screen: pixel (700, 400) on a 1000 by
        // 600 screen becomes (200, 100).
        if (touch) cursor->GetTransform()->SetLocalPosition(touch->position - Screen::Size() / 2);
    };
    follow(m_cursorOne, GetTouch(0));
    follow(m_cursorTwo, GetTouch(1));
}

void InputManager::NotifyTouchHandlers() const {
    // Only the oldest record counts, so a second finger coming down beside it notifies nobody.
    if (m_touches.empty() || m_touches.front().phase != Began) return;
    const Vec2 position = m_touches.front().position;
    // Walks a reversed copy, so handlers may add or remove handlers while they are being called.
    // One removed in that time is still in the copy.
    for (const TouchHandler& handler : std::vector(m_touchHandlers.rbegin(), m_touchHandlers.rend())) handler(position);
}

void InputManager::AskBackButtonHandlers() const {
    // A copy here as well, since an answer may close a popup that then removes its own handler.
    for (const BackButtonHandler& handler : std::vector(m_backButtonHandlers.rbegin(), m_backButtonHandlers.rend())) {
        if (handler()) return;
    }
}

}  // namespace quillby::korvel
