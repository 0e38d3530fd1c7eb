#include "game/tutorial/ftue_highlighter.h"

#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "game/board_view/views/cell_view.h"
#include "game/board_view/views/layer_view.h"
#include "game/board_view/views/tile_view.h"

namespace quillby::game {
namespace {

constexpr float LIFTED_TILE_DEPTH = -3;

}  // namespace

COMPONENT(FTUEHighlighter);

void FTUEHighlighter::Describe(Fields<FTUEHighlighter>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_overrideSortingLayer);
    FIELD(m_overrideSortingOrder);
    FIELD(m_indicationTarget);
}

void FTUEHighlighter::StartHiglight() {
    if (std::exchange(m_isHighlighted, true)) return;
    m_isLowered = false;
    Lift();
    for (const Ref<SceneObject>& decoration : m_highlights) {
        m_activeHighlights.push_back(Instantiate(decoration, this));
        m_activeHighlights.back()->GetTransform()->SetLocalPosition({});
    }
}

void FTUEHighlighter::StopHiglight() {
    if (std::exchange(m_isHighlighted, false) && !m_isLowered) Lower();
    m_isLowered = false;
    for (const Ref<SceneObject>& decoration : std::exchange(m_activeHighlights, {})) Destroy(decoration);
    m_highlights.clear();
}

void FTUEHighlighter::SetLifted(bool isLifted) {
    if (!m_isHighlighted || m_isLowered == !isLifted) return;
    m_isLowered = !isLifted;
    isLifted ? Lift() : Lower();
    for (const Ref<SceneObject>& decoration : m_activeHighlights) {
        if (decoration) decoration->SetActive(isLifted);
    }
}

void FTUEHighlighter::Lift() {
    switch (m_kind) {
        case Kind::Matchable: SortTile(m_overrideSortingLayer, LIFTED_TILE_DEPTH); break;
        case Kind::Layer: GetComponent<LayerView>()->SetSortingLayer(m_overrideSortingLayer); break;
        case Kind::Cell: GetComponent<CellView>()->SetSelectionSortingLayer(m_overrideSortingLayer); break;
        case Kind::ExpansionArea: LiftCanvas(GetComponentInChildren<Canvas>()); break;
        case Kind::Interface: LiftCanvas(GetOrAddComponent<Canvas>()); break;
    }
}

void FTUEHighlighter::Lower() {
    if (m_kind == Kind::Matchable) {
        SortTile(GetComponent<TileView>()->GetSorting().layer, 0);
    } else if (m_kind == Kind::Layer) {
        const Ref<LayerView> view = GetComponent<LayerView>();
        view->SetSortingLayer(view->GetSorting().layer);
    } else if (m_kind == Kind::Cell) {
        GetComponent<CellView>()->ResetSelectionSortingLayer();
    } else if (const Ref<Canvas> canvas = m_original.canvas) {
        canvas->SetOverrideSorting(m_original.overrideSorting);
        canvas->SetSortingLayer(m_original.layer);
        canvas->SetSortingOrder(m_original.order);
    }
}

void FTUEHighlighter::LiftCanvas(Ref<Canvas> canvas) {
    if (!canvas) return;
    m_original = {canvas, canvas->OverrideSorting(), canvas->GetSortingLayerId(), canvas->SortingOrder()};
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayer(m_overrideSortingLayer);
    canvas->SetSortingOrder(m_overrideSortingOrder);
}

void FTUEHighlighter::SortTile(SortingLayerId layer, float depth) {
    GetComponent<TileView>()->SetSortingLayer(layer);
    GetTransform()->SetLocalPosition(GetTransform()->LocalPosition().WithZ(depth));
    for (const Ref<SortedNode>& node : GetComponentsInChildren<SortedNode>()) node->SetSortingLayer(layer);
}

}  // namespace quillby::game
