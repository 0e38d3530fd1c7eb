#pragma once

#include "engine/render/render_queue.h"

namespace quillby::engine {

class Mask;

// Anything that is drawn, on the board or in the interface. A subclass overrides Draw.
class Renderer : public SortedNode {
public:
    static void Describe(Fields<Renderer>& fields);

    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }

    // Null draws plainly.
    Ref<Material> SharedMaterial() const { return m_material; }
    void SetMaterial(Ref<Material> material) { m_material = material; }
    // Its material, after swapping it for a copy of its own if it is shared. The copy goes with the renderer.
    Ref<Material> OwnMaterial();
    // Values that override the material's for this renderer alone.
    MaterialValues& Properties() { return m_properties; }

    // A mask anywhere in the scene. While that is off, the renderer shows nowhere, or everywhere if it is inverted.
    void SetMask(Ref<Mask> mask) { m_mask = mask; }
    Ref<Mask> GetMask() const { return m_mask; }

    // What it covers in its own space: the shape that a mask on its object cuts to.
    virtual SpriteShape GetShape() const { return {}; }
    // The upright rectangle around that shape in the world.
    Rect Bounds() const;

    void Enqueue(const RenderState& state, RenderQueue& queue) override;
    void ChooseStyle(DrawList::Style& style) const override;

protected:
    void OnDestroyed() override;

private:
    Color m_color;
    Ref<Material> m_material;
    Ref<Material> m_ownMaterial;
    MaterialValues m_properties;
    Ref<Mask> m_mask;
};

// Shows what is below it, and renderers that name it, only inside the shape of the sprite or image on its object.
class Mask final : public RenderNode {
public:
    static void Describe(Fields<Mask>& fields);

    bool IsInverted() const { return m_inverted; }
    void Influence(RenderState& state, RenderQueue& queue) override;

private:
    bool m_showGraphic = false;
    bool m_inverted = false;
};

}  // namespace quillby::engine
