#pragma once

#include <optional>

#include "engine/render/renderer.h"

namespace quillby::engine {

// A sprite in the world, with its pivot on the object.
class SpriteRenderer : public Renderer {
public:
    static void Describe(Fields<SpriteRenderer>& fields);

    Ref<Sprite> GetSprite() const { return m_sprite; }
    void SetSprite(Ref<Sprite> sprite) { m_sprite = sprite; }
    // The sprite's own until one is set. Its border keeps its width at any size.
    Vec2 Size() const;
    void SetSize(std::optional<Vec2> size) { m_size = size; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    SpriteShape GetShape() const override;
    void Draw(DrawList& list) override;

private:
    Ref<Sprite> m_sprite;
    std::optional<Vec2> m_size;
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace quillby::engine
