/*
 * Draws sprites and textures over a rectangle, whole or in part. Image first works out its shape,
 * narrowed if the sprite's aspect is kept, then draws a straight cut of it or, for the round
 * fills, a fan of triangles in a mesh kept for reuse. RawImage draws one quad, with its texture
 * going before its sprite.
 */
#include "engine/ui/image.h"

namespace quillby::engine {

COMPONENT(Image);

void Image::Describe(Fields<Image>& fields) {
    fields.Base<Graphic>();
    FIELD(m_sprite);
    FIELD(m_fill);
    FIELD(m_fillAmount);
    FIELD(m_borderScale);
    FIELD(m_preserveAspect);
}

void Image::OnAwake() {
    const Ref<RectTransform> rect = GetRectTransform();
    // Spread anchors take their size from the parent, so only an image with joined anchors and no
    // size of its own is resized.
    if (rect && rect->SizeDelta() == Vec2::ZERO && rect->AnchorMin() == rect->AnchorMax()) SetNativeSize();
}

void Image::SetNativeSize() {
    const Ref<RectTransform> rect = GetRectTransform();
    if (rect && m_sprite) rect->SetSize(m_sprite->Size());
}

SpriteShape Image::GetShape() const {
    Rect rect = GetRect();
    if (!m_sprite || !m_preserveAspect) return {m_sprite.Get(), rect, m_borderScale};
    const Vec2 ratio = rect.Size() / m_sprite->Size();
    const Vec2 size = m_sprite->Size() * std::min(ratio.x, ratio.y);
    // A square sprite in a 200 by 100 rectangle becomes 100 by 100, a share of 0.5 and 1. Scaling
    // both corners by it shrinks the rectangle about the local origin, so the image stays at its
    // pivot.
    const Vec2 share{rect.width > 0 ? size.x / rect.width : 0, rect.height > 0 ? size.y / rect.height : 0};
    return {m_sprite.Get(), Rect::FromMinMax(rect.Min() * share, rect.Max() * share)};
}

void Image::Draw(DrawList& list) {
    const SpriteShape shape = GetShape();
    const float amount = Clamp01(m_fillAmount);
    if (shape.rect.width <= 0 || shape.rect.height <= 0) return;
    if (amount == 1) return list.Shape(shape, GetColor());
    switch (m_fill) {
        case FillDirection::Right: return list.Shape(shape, GetColor(), {0, 0, amount, 1});
        // The part starts at 1 - amount: at 0.25 it covers 0.75 to 1, growing leftwards from the
        // right edge.
        case FillDirection::Left: return list.Shape(shape, GetColor(), {1 - amount, 0, amount, 1});
        case FillDirection::Up: return list.Shape(shape, GetColor(), {0, 0, 1, amount});
        case FillDirection::Down: return list.Shape(shape, GetColor(), {0, 1 - amount, 1, amount});
        case FillDirection::Clockwise:
        case FillDirection::CounterClockwise: return DrawSector(list, shape);
    }
}

// A fan from the middle, with a spoke to each corner and each middle of a side that it passes.
void Image::DrawSector(DrawList& list, const SpriteShape& shape) {
    constexpr float SPOKE_ANGLE = 45;
    constexpr Vec2 MIDDLE{0.5f, 0.5f};
    const auto addVertex = [&](Vec2 uv) {
        m_sector.vertices.push_back({shape.rect.Min() + shape.rect.Size() * uv, uv, {}});
    };
    const float sweep = Clamp01(m_fillAmount) * 360;

    m_sector.Clear();
    addVertex(MIDDLE);
    // An amount of 0.3 sweeps 108 degrees: spokes at 0, 45, 90 and 108, and three triangles. At 0
    // there is one spoke and no triangle.
    for (int spoke = 0; spoke <= CeilToInt(sweep / SPOKE_ANGLE); ++spoke) {
        const float angle = std::min(spoke * SPOKE_ANGLE, sweep);
        const Vec2 direction = Vec2::UP.Rotated(m_fill == FillDirection::Clockwise ? -angle : angle);
        // Dividing by the larger part pushes the point out to the box's edge: at 45 degrees both
        // offsets become 0.5, a corner.
        addVertex(MIDDLE + direction / (2 * std::max(std::abs(direction.x), std::abs(direction.y))));
        // The middle is vertex 0 and spoke n is vertex n + 1, so this joins the previous spoke to
        // the new one.
        if (spoke > 0) m_sector.AddTriangle(0, spoke, spoke + 1);
    }
    list.Use(shape.sprite);
    list.Triangles(m_sector, GetColor());
}

COMPONENT(RawImage);

void RawImage::Describe(Fields<RawImage>& fields) {
    fields.Base<Graphic>();
    FIELD(m_texture);
    FIELD(m_sprite);
    FIELD(m_uv);
}

void RawImage::SetNativeSize() {
    const Ref<RectTransform> rect = GetRectTransform();
    if (rect && (m_texture || m_sprite))
        rect->SetSize((m_texture ? m_texture->Size() : m_sprite->Size()) * m_uv.Size());
}

void RawImage::Draw(DrawList& list) {
    if (m_texture) {
        list.Use(m_texture.Get());
    } else {
        list.Use(m_sprite.Get());
    }
    list.Quad(GetRect(), m_uv, GetColor());
}

}  // namespace quillby::engine
