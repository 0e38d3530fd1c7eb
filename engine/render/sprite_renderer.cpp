/*
 * Lays a sprite over a rectangle around the object's origin, which serves both drawing and masks.
 */
#include "engine/render/sprite_renderer.h"

namespace quillby::engine {

COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(Fields<SpriteRenderer>& fields) {
    fields.Base<Renderer>();
    FIELD(m_sprite);
    FIELD(m_size);
    FIELD(m_flipX);
    FIELD(m_flipY);
}

Vec2 SpriteRenderer::Size() const {
    return m_size ? *m_size : m_sprite ? m_sprite->WorldSize() : Vec2::ZERO;
}

SpriteShape SpriteRenderer::GetShape() const {
    const Sprite* sprite = m_sprite.Get();
    if (!sprite) return {};
    const Vec2 size = Size() * Vec2(m_flipX ? -1 : 1, m_flipY ? -1 : 1);
    // The corner follows the sign of the size, so flipping turns about the pivot: width 2 with
    // pivot 0.25 runs from -0.5 to 1.5, and flipped from 0.5 to -1.5.
    const Vec2 corner = -size * sprite->Pivot();
    return {sprite, {corner.x, corner.y, size.x, size.y}, m_size ? 1 / sprite->PixelsPerUnit() : 0};
}

void SpriteRenderer::Draw(DrawList& list) {
    if (m_sprite) list.Shape(GetShape(), GetColor());
}

}  // namespace quillby::engine
