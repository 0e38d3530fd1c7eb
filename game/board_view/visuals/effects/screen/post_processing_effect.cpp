/*
 * Draws one mesh over the picture through its own copy of a material, and judges whether two such
 * effects touch or are the same. Sizes are in halves of the screen's height, so x is corrected by
 * the aspect where a size meets a position. `UpdateEffect` moves the age on, and `Render` passes
 * it to the shader as a share of the lifetime. Both go by `IsAlive`, so an expired effect draws
 * nothing even before it is disposed of.
 */
#include "game/board_view/visuals/effects/screen/post_processing_effect.h"

#include "engine/platform/screen.h"
#include "engine/render/graphics.h"

namespace quillby::game {
namespace {

using MeshBuilder::MeshType;

constexpr float SAME_WITHIN = 0.001f;

Mesh BuildMesh(MeshType type) {
    switch (type) {
        case MeshType::SimpleQuad: return MeshBuilder::BuildQuadMesh(2);
        case MeshType::Quad: return MeshBuilder::BuildQuadMesh(10);
        case MeshType::Circular: return MeshBuilder::BuildCircularMesh(5);
        case MeshType::Existing: break;
    }
    return {};
}

}  // namespace

COMPONENT(PostProcessingEffect);
COMPONENT(PostProcessingEffectCopy);
COMPONENT(PostProcessingEffectFullScreen);

void PostProcessingEffect::Describe(Fields<PostProcessingEffect>& fields) {
    fields.Base<Component>();
    FIELD(m_effectName);
    FIELD(m_material);
    FIELD(m_meshType);
    FIELD(m_position);
    FIELD(m_maxSize);
    FIELD(m_relativeSize);
    FIELD(m_lifeTime);
}

// An `Existing` effect gets an empty mesh here, so `SetMesh` has to come later. The material is
// copied because `Render` writes this effect's own place and age into it.
void PostProcessingEffect::OnAwake() {
    m_materialInstance = m_material->Copy();
    m_mesh = BuildMesh(m_meshType);
}

void PostProcessingEffect::OnDestroyed() {
    Destroy(m_materialInstance);
}

void PostProcessingEffect::Dispose() {
    Destroy(GetSceneObject());
}

void PostProcessingEffect::SetMesh(Mesh mesh) {
    if (m_meshType == MeshType::Existing) m_mesh = std::move(mesh);
}

Vec2 PostProcessingEffect::Extents() const {
    return Vec2(1 / Screen::Aspect(), 1) * CurrentSize();
}

bool PostProcessingEffect::Overlaps(const PostProcessingEffect& other) const {
    if (m_meshType == MeshType::Circular && other.m_meshType == MeshType::Circular) {
        // At an aspect of 2, centres 0.3 apart in x are 0.6 apart in halves of the height, so
        // radii of 0.4 and 0.3 overlap.
        const Vec2 gap = (m_position - other.m_position) * Vec2(Screen::Aspect(), 1);
        return gap.Length() <= CurrentSize() + other.CurrentSize();
    }
    return Rect::FromCenter(m_position, Extents() * 2)
        .Overlaps(Rect::FromCenter(other.m_position, other.Extents() * 2));
}

bool PostProcessingEffect::Duplicates(const PostProcessingEffect& other) const {
    return Name() == other.Name() && std::abs(CurrentSize() - other.CurrentSize()) < SAME_WITHIN &&
           Distance(m_position, other.m_position) < SAME_WITHIN;
}

bool PostProcessingEffect::UpdateEffect(float dt) {
    // Without a lifetime the age stays at 0, and so does "_EffectTime".
    if (m_lifeTime > 0) m_effectTime += dt;
    return IsAlive();
}

void PostProcessingEffect::Render(Ref<Texture> source, Ref<Texture> target) {
    if (!IsAlive() || m_mesh.triangles.empty()) return;
    Material& material = *m_materialInstance;
    material.SetMainTexture(source);
    material.SetFloat("_CenterX", m_position.x);
    material.SetFloat("_CenterY", m_position.y);
    material.SetFloat("_CurrentSize", CurrentSize());
    material.SetFloat("_MaxSize", m_maxSize);
    material.SetFloat("_EffectTime", m_lifeTime > 0 ? m_effectTime / m_lifeTime : 0);
    // The mesh reaches from -1 to 1, so it is scaled by half the drawn size: at an aspect of 2, a
    // size of 0.4 gives 0.2 by 0.4.
    Graphics::DrawMesh(m_mesh, Matrix::Compose(m_position, {}, Vec3(Extents(), 1)), target, m_materialInstance);
}

}  // namespace quillby::game
