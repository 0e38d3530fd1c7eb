/*
 * Draws a stored mesh in the renderer's colour, handing the draw list its sprite before the
 * triangles.
 */
#include "engine/render/mesh_renderer.h"

namespace quillby::engine {

COMPONENT(MeshRenderer);

void MeshRenderer::Describe(Fields<MeshRenderer>& fields) {
    fields.Base<Renderer>();
    FIELD(m_mesh);
    FIELD(m_sprite);
}

void MeshRenderer::Draw(DrawList& list) {
    list.Use(m_sprite.Get());
    list.Triangles(m_mesh, GetColor());
}

}  // namespace quillby::engine
