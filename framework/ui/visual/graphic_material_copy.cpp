/*
 * Swaps the graphic's shared material for a copy at the chosen timing, or earlier if GetMaterial
 * is called first, and destroys the copy with the component.
 */
#include "framework/ui/visual/graphic_material_copy.h"

#include "engine/ui/graphic.h"

namespace quillby::korvel {

COMPONENT(GraphicMaterialCopy);

void GraphicMaterialCopy::Describe(Fields<GraphicMaterialCopy>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_copyTiming);
}

Ref<Material> GraphicMaterialCopy::GetMaterial() {
    CreateCopy();
    return m_materialCopy;
}

void GraphicMaterialCopy::CreateCopy() {
    const auto graphic = GetComponent<Graphic>();
    // An existing copy is kept, so further calls change nothing; without a graphic or material
    // nothing is stored, and a later call tries again.
    if (m_materialCopy || !graphic || !graphic->SharedMaterial()) return;
    m_materialCopy = graphic->SharedMaterial()->Copy();
    graphic->SetMaterial(m_materialCopy);
}

void GraphicMaterialCopy::OnAwake() {
    if (m_copyTiming == CopyTiming::OnAwake) CreateCopy();
}

void GraphicMaterialCopy::OnStart() {
    if (m_copyTiming == CopyTiming::OnStart) CreateCopy();
}

}  // namespace quillby::korvel
