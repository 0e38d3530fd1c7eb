/*
 * Keeps a cell's list of layers in step as layers enter, leave or are disposed of, and sorts it by
 * SortingOrder when a gamelogic is set.
 */
#include "shared/board/layer_instance.h"

#include "shared/config/board/lists.h"

namespace quillby::rules {

void LayerInstance::SetLayer(Gamelogic* gamelogic, const rules::Layer* layer) {
    SetGridObject(gamelogic, layer);
    m_layer = layer;
}

void LayerInstance::OnLeaveCell(rules::Cell* cell, bool) {
    Remove(cell->Layers(), this);
}

void LayerInstance::OnEnterCell(rules::Cell* cell, bool) {
    cell->Layers().push_back(this);
    // Without a gamelogic the new layer stays at the end of the list, and m_layer, which may still
    // be null, is not read.
    if (!m_gamelogic) return;
    Sort(cell->Layers(), [](const LayerInstance* a, const LayerInstance* b) {
        return a->m_layer->SortingOrder() - b->m_layer->SortingOrder();
    });
}

void LayerInstance::OnBeforeDispose(Gamelogic* gamelogic) {
    GridObjectInstance::OnBeforeDispose(gamelogic);
    if (m_cell) Remove(m_cell->Layers(), this);
}

void LayerInstance::Dispose(Gamelogic* gamelogic) {
    // The list holds plain pointers, so the layer leaves it before the base class disposes of the
    // object.
    if (m_cell) Remove(m_cell->Layers(), this);
    GridObjectInstance::Dispose(gamelogic);
}

std::string LayerInstance::ToString() const {
    // Type() dereferences m_layer, which is null until SetLayer has run.
    return Describe("LayerInstance", m_layer ? NameOf(Type()) : "");
}

}  // namespace quillby::rules
