#pragma once

#include "engine/assets/asset.h"
#include "engine/render/geometry.h"
#include "engine/render/texture.h"

namespace quillby::engine {

// A drawing: a part of a texture with a size, a pivot, and a border that keeps its width when the drawing is stretched.
// The size and the border are in interface units, however fine the texture is.
class Sprite final : public Asset {
public:
    static void Describe(Fields<Sprite>& fields);

    // The whole texture, at a texel a unit. It lives until it is destroyed.
    static Ref<Sprite> Create(Ref<Texture> texture, Vec2 pivot = {0.5f, 0.5f});

    Ref<Texture> GetTexture() const { return m_texture; }
    // In texels from the top left of the texture.
    const Rect& Region() const { return m_region; }
    // The region in texture coordinates.
    Rect Uv() const;
    Vec2 Size() const { return m_size; }
    Vec2 Pivot() const { return m_pivot; }
    const Border& GetBorder() const { return m_border; }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    Vec2 WorldSize() const { return m_size / m_pixelsPerUnit; }

private:
    Ref<Texture> m_texture;
    Rect m_region;
    Vec2 m_size;
    Vec2 m_pivot{0.5f, 0.5f};
    Border m_border;
    float m_pixelsPerUnit = 100;
};

// A sprite laid over a rectangle.
struct SpriteShape {
    const Sprite* sprite = nullptr;  // None is plain white.
    Rect rect;                       // A negative width or height mirrors it.
    float borderScale = 0;           // The rectangle's units to one of the sprite's; 0 stretches the border too.

    // How much of the rectangle the border takes, shrunk if it would not fit; and how much of the sprite.
    Border RectShare() const;
    Border SpriteShare() const;
};

}  // namespace quillby::engine
