#pragma once

#include "engine/animation/tween.h"
#include "engine/ui/controls/scroll_view.h"
#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

// A scroll view that comes to rest on one of its content's children, and shrinks those that are off its middle.
class SnappingScrollRect : public ScrollView {
public:
    static void Describe(Fields<SnappingScrollRect>& fields);

    bool InputEnabled() const { return m_inputEnabled; }
    void SetInputEnabled(bool enabled) { m_inputEnabled = enabled; }

    // Looks a little ahead in the direction of movement. Null without children.
    Ref<RectTransform> GetNearestChild() const;
    void SnapToNearestChild();
    TweenHandle MoveToChild(Ref<SceneElement> target, bool instant);

    void OnPotentialDrag(PointerEvent& pointer) override;
    void OnBeginDrag(PointerEvent& pointer) override;
    void OnDrag(PointerEvent& pointer) override;
    void OnEndDrag(PointerEvent& pointer) override;
    void OnScroll(PointerEvent& pointer) override;

protected:
    void OnAwake() override;

private:
    // Where a child's anchored position stands, in the content's own terms moved by its position, once it is snapped
    // to.
    Vec2 RestingPoint() const;
    void ScaleChildren() const;

    float m_snapSensitivity = 0.1f;  // Seconds of the velocity to look ahead by.
    float m_snapSpeed = 1;           // Units a second.
    float m_nonFocusedScale = 1;
    float m_nonFocusedDeadZone = 0;  // In scaling areas.
    float m_scalingAreaSize = 0;
    bool m_centerContent = false;
    bool m_inputEnabled = true;
    TweenHandle m_snapTween;
};

// Keeps a child from being snapped to.
class SnappingScrollRectIgnore : public Behaviour {};

}  // namespace quillby::korvel
