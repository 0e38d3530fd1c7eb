#pragma once

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace quillby::engine {

// Something under a screen point.
struct RaycastHit {
    Ref<SceneObject> object;
    Ref<Camera> camera;  // That draws it; null for the main one.
    Vec3 worldPosition;
};

// One finger, or the mouse with its left button. Positions are pixels from the lower left of the screen.
struct PointerEvent {
    int id = Touch::MOUSE_ID;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    Vec2 scroll;
    RaycastHit current;
    RaycastHit press;

    // Who was told of the press, and who gets the drag. A handler may clear either, or call off the click.
    Ref<SceneObject> pressed;
    Ref<SceneObject> dragged;
    bool isDragging = false;
    bool isEligibleForClick = false;

    // Where the pointer is, as seen through the camera of what it pressed.
    Vec3 WorldPosition() const { return Camera::ViewOf(press.camera.Get()).ScreenToWorldPoint(position); }
};

// An event goes to the enabled handlers of its kind on the object that was hit, or else on the nearest object above
// that has any. Enter and exit go to all of them on the way up.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;

    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}
    virtual void OnPointerDown(PointerEvent&) {}
    // Also when another object takes the press for a drag.
    virtual void OnPointerUp(PointerEvent&) {}
    // After the release, if that was over the same object.
    virtual void OnPointerClick(PointerEvent&) {}
    // Whether a click would do anything now; one that would not, as on a control held back, is a tap at nothing.
    virtual bool TakesClicks() const { return true; }
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;

    // On the press, before it is known to be a drag.
    virtual void OnPotentialDrag(PointerEvent&) {}
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;

    virtual void OnScroll(PointerEvent&) = 0;
};

class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;

    virtual void OnSubmit() = 0;
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;

    virtual void OnSelect() {}
    virtual void OnDeselect() {}
};

}  // namespace quillby::engine
