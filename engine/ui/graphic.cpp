/*
 * Gives graphics their shared drawing, with a mesh rebuilt on each draw, and their pointer test.
 */
#include "engine/ui/graphic.h"

namespace quillby::engine {

void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Base<Renderer>();
    FIELD(m_raycastTarget);
}

Rect Graphic::GetRect() const {
    const Ref<RectTransform> rect = GetRectTransform();
    return rect ? rect->GetRect() : Rect{};
}

void Graphic::Draw(DrawList& list) {
    m_mesh.Clear();
    OnPopulateMesh(m_mesh);
    list.Use(MainTexture().Get());
    list.Triangles(m_mesh);
}

bool Graphic::IsHit(Vec2 local, const RenderState& state) const {
    // The state's flags come from where the graphic was queued, so one switch there can silence
    // many; the point is in local coordinates.
    return m_raycastTarget && state.hasRaycaster && state.blocksRaycasts && GetRect().Contains(local);
}

COMPONENT(HitArea);

}  // namespace quillby::engine
