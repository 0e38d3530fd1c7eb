/*
 * Hands the layer and order of its fields to a canvas or renderer through the base type that both
 * share. This happens once, at the start, so a later change of the fields has no effect by itself.
 */
#include "framework/ui/layout/sorting.h"

#include "base/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"

namespace quillby::korvel {

COMPONENT(Sorting);
COMPONENT(SortingOrderOffset);

void Sorting::Describe(Fields<Sorting>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_layer);
    FIELD(m_order);
}

void Sorting::OnStart() {
    // The canvas comes first, because a graphic beside it is a renderer too.
    Ref<SortedNode> target = GetComponent<Canvas>();
    if (!target) target = GetComponent<Renderer>();
    // With neither component present, it logs the object's name and changes nothing.
    if (!target) return Log::Error("Sorting assigned but not available for {}", Name());
    target->SetSortingLayer(m_layer);
    target->SetSortingOrder(m_order);
}

void SortingOrderOffset::Describe(Fields<SortingOrderOffset>& fields) {
    fields.Base<Behaviour>();
    FIELD(offset);
}

}  // namespace quillby::korvel
