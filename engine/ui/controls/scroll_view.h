#pragma once

#include "engine/ui/events/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace quillby::engine {

// What happens at the ends of a scroll view's content.
ENUMERATION(ScrollLimit, Elastic, Clamped, None);

// Moves its content within its viewport by drag, inertia and the mouse wheel. The viewport is its own rectangle unless
// it names another; it wants a RectMask, and a graphic to catch pointers between the content's own.
class ScrollView : public Component, public IDragHandler, public IScrollHandler {
public:
    static void Describe(Fields<ScrollView>& fields);

    // With the normalised position, in each frame in which the content moved or either size changed.
    Signal<Vec2> ValueChanged;

    Ref<RectTransform> Content() const { return m_content; }
    void SetContent(Ref<RectTransform> content) { m_content = content; }
    Ref<RectTransform> Viewport() const { return m_viewport ? m_viewport : GetTransform().As<RectTransform>(); }
    bool IsHorizontal() const { return m_horizontal; }
    bool IsVertical() const { return m_vertical; }
    void SetDirections(bool horizontal, bool vertical);
    // A track whose first child shows what part of the content is in view; may be null.
    Ref<RectTransform> Scrollbar(Axis axis) const { return axis == Axis::Horizontal ? m_horizontalBar : m_verticalBar; }

    // 0 shows the left or the bottom end of the content, 1 the right or the top.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Axis axis, float position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(Axis::Horizontal, position); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(Axis::Vertical, position); }

    Vec2 Velocity() const { return m_velocity; }
    void SetVelocity(Vec2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_isDragging; }

    bool NeedsRectTransform() const override { return true; }
    void OnPotentialDrag(PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(PointerEvent& pointer) override;
    void OnDrag(PointerEvent& pointer) override;
    void OnEndDrag(PointerEvent&) override { m_isDragging = false; }
    void OnScroll(PointerEvent& pointer) override;

protected:
    // A subclass that overrides these calls them too.
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Advance();
    void Coast(float dt);
    void ShowScrollbar(Axis axis) const;
    Vec2 Directions() const { return {m_horizontal, m_vertical}; }
    Vec2 ToViewport(const PointerEvent& pointer) const;
    bool HandOnDrag(PointerEvent& pointer);
    Rect ContentBounds() const;
    Vec2 WayBack(Vec2 afterMove) const;
    void Move(Vec2 offset) const;

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    Ref<RectTransform> m_horizontalBar;
    Ref<RectTransform> m_verticalBar;
    bool m_horizontal = false;
    bool m_vertical = true;
    ScrollLimit m_limit = ScrollLimit::Elastic;
    bool m_inertia = true;
    float m_deceleration = 0.135f;  // The share of its speed that is left after a second.
    float m_wheelStep = 60;

    Vec2 m_velocity;
    bool m_isDragging = false;
    Vec2 m_dragOrigin;
    Vec2 m_contentOrigin;
    Vec2 m_lastPosition;
    bool m_wasDragging = false;
    Rect m_lastBounds;
    Vec2 m_lastViewSize;
};

}  // namespace quillby::engine
