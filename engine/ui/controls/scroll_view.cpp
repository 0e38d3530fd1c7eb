#include "engine/ui/controls/scroll_view.h"

#include "engine/application.h"
#include "engine/scene/frame_time.h"
#include "engine/ui/layout/layout.h"

namespace quillby::engine {
namespace {

constexpr float SPRING_TIME = 0.1f;
constexpr float REST_SPEED = 1;
constexpr float EPSILON = 0.01f;

// How far the content follows a pull past its end: ever less, and never the viewport's whole size.
float Stretch(float pull, float viewSize) {
    constexpr float GIVE = 0.55f;
    return viewSize > 0 ? pull * GIVE * viewSize / (std::abs(pull) * GIVE + viewSize) : 0;
}

}  // namespace

COMPONENT(ScrollView);

void ScrollView::Describe(Fields<ScrollView>& fields) {
    fields.Base<Component>();
    FIELD(m_content);
    FIELD(m_viewport);
    FIELD(m_horizontalBar);
    FIELD(m_verticalBar);
    FIELD(m_horizontal);
    FIELD(m_vertical);
    FIELD(m_limit);
    FIELD(m_inertia);
    FIELD(m_deceleration);
    FIELD(m_wheelStep);
}

void ScrollView::OnEnabled() {
    OnFrame(FramePhase::Particles).Add(this, &ScrollView::Advance);
}

void ScrollView::OnDisabled() {
    OnFrame(FramePhase::Particles).Remove(this, &ScrollView::Advance);
    m_isDragging = false;
    StopMovement();
}

void ScrollView::SetDirections(bool horizontal, bool vertical) {
    m_horizontal = horizontal;
    m_vertical = vertical;
}

// In the viewport's space, and grown around the content's pivot to at least the viewport's size. It is worked out from
// local poses, since a popup that opens has a world scale of zero.
Rect ScrollView::ContentBounds() const {
    const Ref<RectTransform> viewport = Viewport();
    Matrix toViewport;
    for (Ref<Transform> step = m_content; step && step != viewport; step = step->Parent()) {
        toViewport = Matrix::Compose(step->LocalPosition(), step->LocalRotation(), step->LocalScale()) * toViewport;
    }
    const Rect bounds = BoundsOf(toViewport, m_content->GetRect());
    const Vec2 lack{std::max(viewport->Width() - bounds.width, 0.0f),
                    std::max(viewport->Height() - bounds.height, 0.0f)};
    const Vec2 min = bounds.Min() - lack * m_content->Pivot();
    return Rect::FromMinMax(min, min + bounds.Size() + lack);
}

// The move that would bring the content back within its limits, once it has made the given one.
Vec2 ScrollView::WayBack(Vec2 afterMove) const {
    if (m_limit == ScrollLimit::None) return {};
    const Rect bounds = ContentBounds(), view = Viewport()->GetRect();
    const Vec2 lowGap = bounds.Min() + afterMove - view.Min(), highGap = view.Max() - bounds.Max() - afterMove;
    Vec2 way;
    for (int axis : {0, 1}) {
        if (lowGap[axis] > EPSILON) way[axis] = -lowGap[axis];
        if (highGap[axis] > EPSILON) way[axis] = highGap[axis];
    }
    return way * Directions();
}

void ScrollView::Move(Vec2 offset) const {
    if (offset != Vec2::ZERO) m_content->SetAnchoredPosition(m_content->AnchoredPosition() + offset);
}

Vec2 ScrollView::NormalizedPosition() const {
    if (!m_content) return {};
    const Rect bounds = ContentBounds(), view = Viewport()->GetRect();
    const Vec2 hidden = bounds.Size() - view.Size(), passed = view.Min() - bounds.Min();
    Vec2 position;
    for (int axis : {0, 1}) {
        if (hidden[axis] <= EPSILON || std::abs(passed[axis]) <= EPSILON) continue;
        position[axis] = std::abs(passed[axis] - hidden[axis]) <= EPSILON ? 1 : passed[axis] / hidden[axis];
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Axis axis, float position) {
    if (!m_content) return;
    Layout::RebuildDirty();
    const Rect bounds = ContentBounds(), view = Viewport()->GetRect();
    Vec2 offset;
    offset[int(axis)] = (view.Min() - (bounds.Size() - view.Size()) * position - bounds.Min())[int(axis)];
    Move(offset);
    m_velocity[int(axis)] = 0;
}

Vec2 ScrollView::ToViewport(const PointerEvent& pointer) const {
    return Viewport()->InverseTransformPoint(pointer.WorldPosition()).XY();
}

// A drag across the one way that this view scrolls is meant for a scroll view around it, such as a strip of pages
// whose pages each scroll up and down: the drag goes to the nearest handler above, as if it had been pressed there.
bool ScrollView::HandOnDrag(PointerEvent& pointer) {
    if (m_horizontal == m_vertical) return false;
    const Vec2 moved = pointer.position - pointer.pressPosition;
    const float along = std::abs(m_horizontal ? moved.x : moved.y);
    const float across = std::abs(m_horizontal ? moved.y : moved.x);
    if (across <= along) return false;
    const Ref<Transform> parent = GetTransform()->Parent();
    if (!parent) return false;
    for (Ref<Transform> above = parent; above; above = above->Parent()) {
        std::vector<IDragHandler*> handlers;
        for (const Ref<IDragHandler>& handler : above->GetSceneObject()->GetComponents<IDragHandler>()) {
            if (handler.As<Component>()->IsActiveAndEnabled()) handlers.push_back(handler.Get());
        }
        if (handlers.empty()) continue;
        pointer.dragged = above->GetSceneObject();
        for (IDragHandler* handler : handlers) handler->OnPotentialDrag(pointer);
        for (IDragHandler* handler : handlers) handler->OnBeginDrag(pointer);
        return true;
    }
    return false;
}

void ScrollView::OnBeginDrag(PointerEvent& pointer) {
    if (!m_content || HandOnDrag(pointer)) return;
    m_isDragging = true;
    m_dragOrigin = ToViewport(pointer);
    m_contentOrigin = m_content->AnchoredPosition();
}

void ScrollView::OnDrag(PointerEvent& pointer) {
    if (!m_isDragging || !m_content) return;
    const Vec2 wanted = m_contentOrigin + ToViewport(pointer) - m_dragOrigin;
    const Vec2 move = (wanted - m_content->AnchoredPosition()) * Directions();
    const Vec2 back = WayBack(move), view = Viewport()->Size();
    const Vec2 give =
        m_limit == ScrollLimit::Elastic ? Vec2(Stretch(-back.x, view.x), Stretch(-back.y, view.y)) : Vec2();
    Move(move + back + give);
}

void ScrollView::OnScroll(PointerEvent& pointer) {
    if (!m_content) return;
    Vec2 notches = -pointer.scroll;
    if (!m_vertical) notches.x -= notches.y;
    const Vec2 move = notches * Directions() * m_wheelStep;
    StopMovement();
    Move(move + WayBack(move));
}

void ScrollView::Advance() {
    if (!m_content) return;
    Layout::RebuildDirty();
    const float dt = FrameTime::UnscaledDelta();
    // Content that its owner put somewhere stays there: the way it was going before does not carry it off. A drag
    // that ended since the last frame moved it too, and leaves its fling.
    if (!m_isDragging && !m_wasDragging && m_content->AnchoredPosition() != m_lastPosition) StopMovement();
    m_wasDragging = m_isDragging;
    if (dt > 0 && !m_isDragging) Coast(dt);
    if (dt > 0 && m_isDragging && m_inertia) {
        m_velocity = Lerp(m_velocity, (m_content->AnchoredPosition() - m_lastPosition) / dt, dt * 20);
    }
    m_lastPosition = m_content->AnchoredPosition();

    const Rect bounds = ContentBounds();
    if (bounds == m_lastBounds && Viewport()->Size() == m_lastViewSize) return;
    m_lastBounds = bounds;
    m_lastViewSize = Viewport()->Size();
    ShowScrollbar(Axis::Horizontal);
    ShowScrollbar(Axis::Vertical);
    ValueChanged(NormalizedPosition());
}

void ScrollView::Coast(float dt) {
    const Vec2 back = WayBack({});
    Vec2 move;
    for (int axis : {0, 1}) {
        float& speed = m_velocity[axis];
        if (m_limit == ScrollLimit::Elastic && back[axis] != 0) {
            move[axis] = SmoothDamp(0, back[axis], speed, SPRING_TIME, dt);
            if (std::abs(back[axis]) < 0.5f && std::abs(speed) < 10 * REST_SPEED) {
                move[axis] = back[axis];
                speed = 0;
            }
        } else {
            speed = m_inertia && std::abs(speed) >= REST_SPEED ? speed * std::pow(m_deceleration, dt) : 0;
            move[axis] = speed * dt;
        }
    }
    move = move * Directions();
    if (m_limit == ScrollLimit::Clamped) {
        const Vec2 stop = WayBack(move);
        m_velocity = m_velocity * Vec2(stop.x == 0, stop.y == 0);
        move += stop;
    }
    Move(move);
}

void ScrollView::ShowScrollbar(Axis axis) const {
    const Ref<RectTransform> track = Scrollbar(axis);
    const Ref<RectTransform> thumb = track && track->ChildCount() > 0 ? RectTransform::Of(track->GetChild(0)) : nullptr;
    const int index = int(axis);
    if (!thumb || m_lastBounds.Size()[index] <= 0) return;
    const float share = m_lastViewSize[index] / m_lastBounds.Size()[index];
    const float start = NormalizedPosition()[index] * (1 - share);
    Vec2 min = Vec2::ZERO, max = Vec2::ONE;
    min[index] = Clamp01(start);
    max[index] = Clamp01(start + share);
    thumb->SetAnchors(min, max);
    thumb->SetOffsets({}, {});
    // A thumb as long as its track would say nothing: it shows only while there is more to scroll to.
    thumb->GetSceneObject()->SetActive(share < 0.999f);
}

}  // namespace quillby::engine
