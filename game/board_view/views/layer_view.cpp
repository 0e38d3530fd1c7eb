#include "game/board_view/views/layer_view.h"

#include "game/board_view/grid_view.h"

namespace quillby::game {

COMPONENT(LayerView);

void LayerView::Describe(Fields<LayerView>& fields) {
    fields.Base<GridObjectView>();
    FIELD(m_isOverlayLayer);
    FIELD(m_inheritAnimationsFromTile);
}

void LayerView::PostInit(MatchGroup group) {
    FlagIfObjective(Objective::ObjectiveFromLayer(m_objectiveAlias));
    GridObjectView::PostInit(group);
}

ObjectiveType LayerView::GetObjectiveType() const {
    return Objective::ObjectiveFromLayer(m_objectiveAlias);
}

void LayerView::SetSortingOrder(int order) {
    GridObjectView::SetSortingOrder(order + GridView::LAYER_INDEX_SORTING_OFFSET * m_indexInCell);
}

}  // namespace quillby::game

// The type of a field that names the layer's view, made here where the class is complete, for the content's records
// that list such a field without it.
template const quillby::Type& quillby::TypeOf<quillby::engine::Ref<quillby::game::LayerView>>();
