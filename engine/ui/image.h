#pragma once

#include "engine/ui/graphic.h"

namespace quillby::engine {

// The direction in which an image fills up. The round ones start at the top.
ENUMERATION(FillDirection, Right, Left, Up, Down, Clockwise, CounterClockwise);

// A sprite over a rectangle, sliced if it has a border; without a sprite, a plain box.
// One that wakes without a size takes the sprite's.
class Image : public Graphic {
public:
    static void Describe(Fields<Image>& fields);

    Ref<Sprite> GetSprite() const { return m_sprite; }
    void SetSprite(Ref<Sprite> sprite) { m_sprite = sprite; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = Clamp01(amount); }
    void SetFillDirection(FillDirection direction) { m_fill = direction; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }
    void SetNativeSize();

    SpriteShape GetShape() const override;
    void Draw(DrawList& list) override;

protected:
    void OnAwake() override;

private:
    void DrawSector(DrawList& list, const SpriteShape& shape);

    Ref<Sprite> m_sprite;
    FillDirection m_fill = FillDirection::Right;
    float m_fillAmount = 1;
    float m_borderScale = 1;
    bool m_preserveAspect = false;
    Mesh m_sector;
};

// A part of a texture over a rectangle. A template may give it a sprite instead, which shows until a texture is set.
class RawImage : public Graphic {
public:
    static void Describe(Fields<RawImage>& fields);

    Ref<Texture> GetTexture() const { return m_texture; }
    void SetTexture(Ref<Texture> texture) { m_texture = texture; }
    const Rect& UvRect() const { return m_uv; }
    void SetUvRect(const Rect& uv) { m_uv = uv; }
    void SetNativeSize();

    void Draw(DrawList& list) override;

private:
    Ref<Texture> m_texture;
    Ref<Sprite> m_sprite;
    Rect m_uv = UNIT_RECT;
};

}  // namespace quillby::engine
