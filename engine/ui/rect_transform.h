#pragma once

#include "engine/render/geometry.h"
#include "engine/scene/scene_object.h"

namespace quillby::engine {

enum class Axis { Horizontal, Vertical };

// The points of the parent's rectangle, from 0 to 1, that a rectangle's corners are tied to.
// In records: an Align name, a name such as Stretch or StretchTop, [x, y], or [minX, minY, maxX, maxY].
struct Anchors {
    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};
};

// The transform of an interface element: a rectangle that follows its parent's. Its size is the span of its anchors
// plus its size delta, and its pivot lies at its anchored position from the matching point between the anchors.
class RectTransform final : public Transform {
public:
    static void Describe(Fields<RectTransform>& fields);

    // Null when the element's transform is a plain one.
    static Ref<RectTransform> Of(Ref<SceneElement> element);

    // In its own space, whose origin is the pivot.
    Rect GetRect() const;
    Vec2 Size() const { return m_rectSize; }
    float Width() const { return m_rectSize.x; }
    float Height() const { return m_rectSize.y; }
    Rect WorldRect() const { return BoundsOf(WorldMatrix(), GetRect()); }

    Vec2 AnchorMin() const { return m_anchor.min; }
    Vec2 AnchorMax() const { return m_anchor.max; }
    void SetAnchorMin(Vec2 min) { SetAnchors(min, m_anchor.max); }
    void SetAnchorMax(Vec2 max) { SetAnchors(m_anchor.min, max); }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return m_pivot; }
    void SetPivot(Vec2 pivot);
    Vec2 AnchoredPosition() const { return Transform::LocalPosition().XY(); }
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return m_size; }
    void SetSizeDelta(Vec2 delta);

    // From the anchors to the lower left and upper right corners.
    Vec2 OffsetMin() const { return AnchoredPosition() - m_size * m_pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + m_size; }
    void SetOffsetMin(Vec2 min) { SetOffsets(min, OffsetMax()); }
    void SetOffsetMax(Vec2 max) { SetOffsets(OffsetMin(), max); }
    void SetOffsets(Vec2 min, Vec2 max);

    // These keep the anchors.
    void SetSize(Vec2 size);
    void SetSize(Axis axis, float size);
    // Stretches it over the whole of its parent.
    void FillParent();

    Vec3 LocalPosition() const override { return Transform::LocalPosition() + m_anchorPoint; }
    void SetLocalPosition(Vec3 position) override { Transform::SetLocalPosition(position - m_anchorPoint); }

private:
    void OnReparented() override;
    void OnFieldsChanged() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Refresh();
    Rect ParentRect() const;

    Anchors m_anchor;
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_size;

    Vec2 m_anchorPoint;
    Vec2 m_rectSize;
    Vec2 m_rectPivot;
};

}  // namespace quillby::engine

template <>
struct quillby::Codec<quillby::engine::Anchors> {
    static void Read(engine::Anchors& anchors, const Json& json, const ReadOptions& options);
    static Json Write(const engine::Anchors& anchors, const WriteOptions& options);
};
