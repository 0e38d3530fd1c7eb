/*
 * Describes a part of a texture as a drawing, and works out which shares of a rectangle and of the
 * sprite its border takes.
 */
#include "engine/render/sprite.h"

namespace quillby::engine {

ASSET(Sprite);

void Sprite::Describe(Fields<Sprite>& fields) {
    FIELD(m_texture);
    FIELD(m_region);
    FIELD(m_size);
    FIELD(m_pivot);
    FIELD(m_border);
    FIELD(m_pixelsPerUnit);
}

Ref<Sprite> Sprite::Create(Ref<Texture> texture, Vec2 pivot) {
    const Ref<Sprite> sprite = CreateAsset<Sprite>();
    sprite->SetName(texture->Name());
    sprite->m_texture = texture;
    sprite->m_size = texture->Size();
    sprite->m_region = Rect::FromMinMax({}, texture->Size());
    sprite->m_pivot = pivot;
    return sprite;
}

Rect Sprite::Uv() const {
    // The region counts from the top and texture coordinates from the bottom: the top 64 texels of
    // a 256 high texture start at 0.75.
    const float width = m_texture->Width(), height = m_texture->Height();
    return {m_region.x / width, 1 - (m_region.y + m_region.height) / height, m_region.width / width,
            m_region.height / height};
}

Border SpriteShape::RectShare() const {
    if (!sprite || borderScale <= 0 || sprite->GetBorder() == Border{}) return {};
    // Both directions shrink alike, so that round corners stay round.
    const Vec2 size{std::abs(rect.width), std::abs(rect.height)}, total = sprite->GetBorder().Total();
    // Avoids dividing by zero below.
    if (size.x == 0 || size.y == 0) return {};
    float scale = borderScale;
    for (int axis : {0, 1}) {
        // With borders of 20 on both sides and a width of 30, a scale of 1 drops to 30 / 40 =
        // 0.75, and each side takes 15, half the width.
        if (total[axis] > 0) scale = std::min(scale, size[axis] / total[axis]);
    }
    return sprite->GetBorder().Scaled(Vec2(scale, scale) / size);
}

Border SpriteShape::SpriteShare() const {
    return sprite && borderScale > 0 ? sprite->GetBorder().Scaled(Vec2::ONE / sprite->Size()) : Border{};
}

}  // namespace quillby::engine
