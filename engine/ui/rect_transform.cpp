/*
 * Keeps a rectangle in step with its parent's, and reads and writes anchors in records. Anchors,
 * pivot and size delta are the inputs; Refresh derives the anchor point and the final size from
 * them and passes a change on to the children. The base transform stores the position relative to
 * the anchor point, so a parent that changes moves its children without touching their anchored
 * positions.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/layout/layout.h"

namespace quillby::engine {

COMPONENT(RectTransform);

void RectTransform::Describe(Fields<RectTransform>& fields) {
    fields.Base<Transform>();
    FIELD(m_anchor);
    FIELD(m_pivot);
    FIELD(m_size);
}

Ref<RectTransform> RectTransform::Of(Ref<SceneElement> element) {
    return element ? element->GetTransform().As<RectTransform>() : nullptr;
}

Rect RectTransform::GetRect() const {
    return {-m_rectSize.x * m_pivot.x, -m_rectSize.y * m_pivot.y, m_rectSize.x, m_rectSize.y};
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    m_anchor = {min, max};
    Refresh();
}

void RectTransform::SetPivot(Vec2 pivot) {
    m_pivot = pivot;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // Named outright, since this class's own SetLocalPosition would take off the anchor point.
    Transform::SetLocalPosition({position, Transform::LocalPosition().z});
}

void RectTransform::SetSizeDelta(Vec2 delta) {
    m_size = delta;
    Refresh();
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    // The inverse of OffsetMin and OffsetMax: offsets of (10, 10) and (110, 60) with a centred
    // pivot give the position (60, 35) and the delta (100, 50).
    SetAnchoredPosition(min + (max - min) * m_pivot);
    SetSizeDelta(max - min);
}

void RectTransform::SetSize(Vec2 size) {
    SetSizeDelta(size - ParentRect().Size() * (m_anchor.max - m_anchor.min));
}

void RectTransform::SetSize(Axis axis, float size) {
    const int index = int(axis);
    // The anchors' span already counts towards the size: stretched over a parent 300 wide, a width
    // of 200 needs a delta of -100.
    m_size[index] = size - ParentRect().Size()[index] * (m_anchor.max - m_anchor.min)[index];
    Refresh();
}

void RectTransform::FillParent() {
    // Written directly, because SetOffsets ends in a Refresh that picks up anchors and size
    // together.
    m_anchor = {Vec2::ZERO, Vec2::ONE};
    SetOffsets({}, {});
}

void RectTransform::OnReparented() {
    Refresh();
}

void RectTransform::OnFieldsChanged() {
    Transform::OnFieldsChanged();
    Refresh();
}

void RectTransform::OnEnabled() {
    // The parent is marked, since a layout group there counts only active children.
    Layout::MarkDirty(Parent());
}

void RectTransform::OnDisabled() {
    Layout::MarkDirty(Parent());
}

Rect RectTransform::ParentRect() const {
    const Ref<RectTransform> parent = Parent().As<RectTransform>();
    // Without a rectangle above, the span is zero and the size is the delta alone.
    return parent ? parent->GetRect() : Rect{};
}

void RectTransform::Refresh() {
    const Rect parent = ParentRect();
    const Vec2 span = parent.Size() * (m_anchor.max - m_anchor.min);
    // In the parent's space, whose origin is its pivot. For a centred parent of 200 by 100,
    // anchors joined at (0, 1) give (-100, 50).
    const Vec2 anchorPoint = parent.Min() + parent.Size() * m_anchor.min + span * m_pivot;
    if (std::exchange(m_anchorPoint, anchorPoint) != anchorPoint) MarkMoved();
    // Children depend on nothing but this size and pivot, so an unchanged pair ends the descent.
    // Both are stored before the children refresh, because they read the new rectangle and a
    // listener may come back here.
    if (m_rectSize == span + m_size && m_rectPivot == m_pivot) return;

    m_rectSize = span + m_size;
    m_rectPivot = m_pivot;
    // By index, since those who hear of a new size may add or remove children.
    for (int i = 0; i < ChildCount(); ++i) {
        if (const Ref<RectTransform> child = GetChild(i).As<RectTransform>()) child->Refresh();
    }
    Layout::MarkDirty(this);
    NotifyRectResized();
}

}  // namespace quillby::engine

namespace quillby {

void Codec<engine::Anchors>::Read(engine::Anchors& anchors, const Json& json, const ReadOptions&) {
    if (json.IsArray()) {
        const auto numbers = FromJsonValue<std::vector<float>>(json);
        if (numbers.size() != 2 && numbers.size() != 4) throw JsonError("expected two or four numbers");
        // Two numbers serve as both corners, since the last two are then also the first two.
        anchors = {{numbers[0], numbers[1]}, {numbers[numbers.size() - 2], numbers.back()}};
        return;
    }
    constexpr std::pair<std::string_view, engine::Anchors> STRETCHES[] = {
        {"Stretch", {{0, 0}, {1, 1}}},      {"StretchTop", {{0, 1}, {1, 1}}},   {"StretchBottom", {{0, 0}, {1, 0}}},
        {"StretchLeft", {{0, 0}, {0, 1}}},  {"StretchRight", {{1, 0}, {1, 1}}}, {"StretchX", {{0, 0.5}, {1, 0.5}}},
        {"StretchY", {{0.5, 0}, {0.5, 1}}},
    };
    for (const auto& [name, stretch] : STRETCHES) {
        if (name != json.AsString()) continue;
        anchors = stretch;
        return;
    }
    // A name that is not in the table is read as an alignment, with both corners at its point.
    anchors.min = anchors.max = FractionOf(FromJsonValue<engine::Align>(json));
}

Json Codec<engine::Anchors>::Write(const engine::Anchors& anchors, const WriteOptions&) {
    return Json::MakeArray({anchors.min.x, anchors.min.y, anchors.max.x, anchors.max.y});
}

}  // namespace quillby
