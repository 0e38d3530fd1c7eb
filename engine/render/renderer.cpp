/*
 * Queues a renderer with its sorting key, material and mask, and lets a mask cut the region that
 * others draw in. A mask reaches the objects below it through the queue's walk, and a renderer
 * that names it through Enqueue; both end in Mask::Influence.
 */
#include "engine/render/renderer.h"

namespace quillby::engine {

void Renderer::Describe(Fields<Renderer>& fields) {
    fields.Base<SortedNode>();
    FIELD(m_color);
    FIELD(m_material);
    FIELD(m_mask);
}

// A repeated call returns the same copy. If another material was set meanwhile, the old copy is
// destroyed and the new material copied; without one, a fresh material is made.
Ref<Material> Renderer::OwnMaterial() {
    if (m_material && m_material == m_ownMaterial) return m_material;
    Destroy(m_ownMaterial);
    m_material = m_ownMaterial = m_material ? m_material->Copy() : CreateAsset<Material>();
    return m_material;
}

void Renderer::OnDestroyed() {
    Destroy(m_ownMaterial);
}

Rect Renderer::Bounds() const {
    return BoundsOf(GetTransform()->WorldMatrix(), GetShape().rect);
}

void Renderer::Enqueue(const RenderState& state, RenderQueue& queue) {
    if (m_mask && m_mask->IsActiveAndEnabled()) {
        // The mask changes a copy, so its clip applies to this renderer alone and not to its
        // siblings or children.
        RenderState masked = state;
        m_mask->Influence(masked, queue);
        queue.Add(*this, KeyWithin(state), masked);
    } else if (!m_mask || m_mask->IsInverted()) {
        queue.Add(*this, KeyWithin(state), state);
    }
}

void Renderer::ChooseStyle(DrawList::Style& style) const {
    style.material = m_material.Get();
    // The style points into this renderer rather than holding the values.
    if (!m_properties.IsEmpty()) style.overrides = &m_properties;
}

COMPONENT(Mask);

void Mask::Describe(Fields<Mask>& fields) {
    fields.Base<Component>();
    FIELD(m_showGraphic);
    FIELD(m_inverted);
}

void Mask::Influence(RenderState& state, RenderQueue& queue) {
    const Ref<Renderer> renderer = GetComponent<Renderer>();
    if (!renderer) return;
    if (!m_showGraphic) state.hidden = renderer.Get();

    const SpriteShape shape = renderer->GetShape();
    // Maps the unit square onto the shape's rectangle in the world, so the inverse gives a world
    // point's place from 0 to 1 across the shape.
    const Matrix toWorld =
        Flatten(GetTransform()->WorldMatrix()) * Matrix::Compose(shape.rect.Min(), {}, Vec3(shape.rect.Size(), 1));
    // Without a picture the white texture stands in, because Clip ignores a shape that has no
    // texture.
    const bool hasPicture = shape.sprite && shape.sprite->GetTexture();
    queue.Clip(state, BoundsOf(toWorld, UNIT_RECT),
               {(hasPicture ? shape.sprite->GetTexture() : Texture::White()).Get(), toWorld.Inverse(),
                hasPicture ? shape.sprite->Uv() : UNIT_RECT, shape.RectShare(), shape.SpriteShare(), m_inverted});
}

}  // namespace quillby::engine
