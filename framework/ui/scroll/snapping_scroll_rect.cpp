/*
 * Makes a scroll view settle on one of its children and scales the children by their distance from
 * the viewport's middle. When a drag ends, the child nearest to a point slightly ahead of the
 * movement is chosen, and the content is tweened until that child stands at the resting point. The
 * tween raises ValueChanged as it runs, which rescales the children along the way.
 */
#include "framework/ui/scroll/snapping_scroll_rect.h"

#include <cmath>
#include <limits>

namespace quillby::korvel {

COMPONENT(SnappingScrollRect);
COMPONENT(SnappingScrollRectIgnore);

void SnappingScrollRect::Describe(Fields<SnappingScrollRect>& fields) {
    fields.Base<ScrollView>();
    FIELD(m_snapSensitivity);
    FIELD(m_snapSpeed);
    FIELD(m_nonFocusedScale);
    FIELD(m_nonFocusedDeadZone);
    FIELD(m_scalingAreaSize);
    FIELD(m_centerContent);
    FIELD(m_inputEnabled);
}

void SnappingScrollRect::OnAwake() {
    ValueChanged.Add(this, [this](Vec2) { ScaleChildren(); });
}

// Measured from where MoveToChild brings a child to rest, so that a strip let go on a child stays on it, wherever the
// content is anchored.
Ref<RectTransform> SnappingScrollRect::GetNearestChild() const {
    // This point is in the same terms as the children's anchored positions. With a resting point
    // of zero and the content at y 200, it is y -200 when still; a velocity of 100 with a
    // sensitivity of 0.1 moves it to -210. The velocity has to be read before MoveToChild stops
    // the movement.
    const Vec2 lookPoint = RestingPoint() - Content()->AnchoredPosition() - Velocity() * m_snapSensitivity;
    Ref<RectTransform> nearest;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (Transform* transform : Content()->ChildSpan()) {
        const auto child = RectTransform::Of(transform);
        if (!child || child->GetComponent<SnappingScrollRectIgnore>()) continue;
        // The comparison is strict, so of two equally near children the earlier one wins.
        if (const float distance = Distance(child->AnchoredPosition(), lookPoint); distance < nearestDistance) {
            nearest = child;
            nearestDistance = distance;
        }
    }
    return nearest;
}

Vec2 SnappingScrollRect::RestingPoint() const {
    return m_centerContent ? Viewport()->Size() / 2 : Vec2::ZERO;
}

void SnappingScrollRect::SnapToNearestChild() {
    if (const auto child = GetNearestChild()) MoveToChild(child, false);
}

TweenHandle SnappingScrollRect::MoveToChild(Ref<SceneElement> target, bool instant) {
    StopMovement();
    const Vec2 from = Content()->AnchoredPosition();
    const Vec2 rest = RestingPoint() - RectTransform::Of(target)->AnchoredPosition();
    // An axis that does not scroll keeps the content's current position, whatever the child's
    // offset on it.
    const Vec2 to(IsHorizontal() ? rest.x : from.x, IsVertical() ? rest.y : from.y);
    // The duration is distance over speed: 300 units at a speed of 600 take half a second.
    m_snapTween = Tween::MoveAnchored(Content(), to, instant ? 0 : Distance(from, to) / m_snapSpeed)
                      .Ease(Ease::OutCubic)
                      .OnUpdate({this, [this](float) { ValueChanged(Content()->AnchoredPosition()); }});
    return m_snapTween;
}

void SnappingScrollRect::ScaleChildren() const {
    const Vec2 focus = Viewport()->Size() * Vec2(0.5f, -0.5f) - Content()->AnchoredPosition();
    // The area size defaults to zero, and this lower bound keeps the division below from being by
    // zero.
    const float areaSize = std::max(m_scalingAreaSize, std::numeric_limits<float>::epsilon());
    for (Transform* transform : Content()->ChildSpan()) {
        const auto child = RectTransform::Of(transform);
        if (!child) continue;
        const Vec2 offset = focus - child->AnchoredPosition();
        const float distance = (IsHorizontal() ? std::abs(offset.x) : 0) + (IsVertical() ? std::abs(offset.y) : 0);
        // A sine eases the change from full size to the unfocused scale. At distance 60 with an
        // area of 100 and a dead zone of 0.1, the clamped value is 0.5 and its sine about 0.71, so
        // an unfocused scale of 0.8 gives about 0.86.
        const float shrink = std::sin(Clamp01(distance / areaSize - m_nonFocusedDeadZone) * PI / 2);
        child->SetLocalScale(Lerp(1, m_nonFocusedScale, shrink));
    }
}

void SnappingScrollRect::OnPotentialDrag(PointerEvent& pointer) {
    if (!m_inputEnabled) return;
    // A running snap is cancelled on the press, so that it does not pull the content against the
    // drag.
    m_snapTween.Cancel();
    ScrollView::OnPotentialDrag(pointer);
}

void SnappingScrollRect::OnBeginDrag(PointerEvent& pointer) {
    if (m_inputEnabled) ScrollView::OnBeginDrag(pointer);
}

void SnappingScrollRect::OnDrag(PointerEvent& pointer) {
    if (m_inputEnabled) ScrollView::OnDrag(pointer);
}

void SnappingScrollRect::OnEndDrag(PointerEvent& pointer) {
    // A drag during which input was switched off still has to end.
    ScrollView::OnEndDrag(pointer);
    if (m_inputEnabled) SnapToNearestChild();
}

void SnappingScrollRect::OnScroll(PointerEvent& pointer) {
    if (m_inputEnabled) ScrollView::OnScroll(pointer);
}

}  // namespace quillby::korvel
