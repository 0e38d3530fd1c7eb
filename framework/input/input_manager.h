#pragma once

#include <vector>

#include "engine/input/input.h"
#include "framework/runtime/handler.h"
#include "framework/runtime/singleton.h"

namespace quillby::korvel {

// One finger, with its history. Positions are pixels from the lower left of the screen.
struct TouchEvent {
    int fingerId = 0;
    float deltaTime = 0;
    float stationaryTime = 0;
    Vec2 startPosition;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Canceled;
    int tapCount = 0;
};

// Touches and the back button for those who do not take them from the event system: the map camera, tooltips that
// close on any tap, and the scenes and popups that answer the back button. The mouse is one finger, and its right
// button adds a mirrored second one for pinching. Handlers end with the object they are bound to.
//
//     InputManager::AddBackButtonHandler({this, &Menu::OnBack});
class InputManager : public SingletonBehaviour<InputManager> {
public:
    using TouchHandler = Callback<Vec2>;
    using BackButtonHandler = Handler<bool>;  // True when it has dealt with the press.

    static constexpr int MOUSE_FINGER = 10;
    static constexpr int MIRRORED_MOUSE_FINGER = 11;

    // Called when a first finger comes down, the latest handler first.
    static void AddTouchHandler(TouchHandler handler);
    static void RemoveTouchHandler(const TouchHandler& handler);
    // Asked in turn, the latest first, until one answers true.
    static void AddBackButtonHandler(BackButtonHandler handler);
    static void RemoveBackButtonHandler(const BackButtonHandler& handler);

    int TouchHandlerCount() const { return static_cast<int>(m_touchHandlers.size()); }
    int TouchCount() const { return static_cast<int>(m_touches.size()); }
    // Null when there is no such touch. Good until the next frame.
    const TouchEvent* GetTouch(int index) const;

    // The engine's: off, only the first finger counts, so nothing pinches.
    bool MultiTouchEnabled() const { return Input::IsMultiTouchEnabled(); }
    void SetMultiTouchEnabled(bool enabled) { Input::SetMultiTouchEnabled(enabled); }

    bool InputEnabled() const { return m_inputEnabled; }
    void SetInputEnabled(bool enabled);

    // The debug cursors, where the scene has them.
    void SetCursorOneActive(bool active);
    void SetCursorTwoActive(bool active);

    void OnUpdate() override;

protected:
    void OnStart() override;

private:
    void UpdateFingers();
    void UpdateMouse();
    void TrackMouseFinger(int fingerId, TouchPhase buttonPhase, Vec2 mirror);
    TouchEvent& RecordOf(int fingerId);
    void MoveCursors();
    void NotifyTouchHandlers() const;
    void AskBackButtonHandlers() const;

    std::vector<TouchEvent> m_touches;
    std::vector<TouchHandler> m_touchHandlers;
    std::vector<BackButtonHandler> m_backButtonHandlers;
    bool m_inputEnabled = true;
    Ref<SceneObject> m_cursorOne;
    Ref<SceneObject> m_cursorTwo;
    Vec2 m_lastMousePosition;
};

}  // namespace quillby::korvel
