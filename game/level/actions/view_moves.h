#pragma once

#include "game/board_view/grid_view.h"
#include "game/board_view/views/grid_object_view.h"

// What many actions do to a view.
namespace quillby::game {

// Null when the view is missing, or has no such component below it.
template <class T>
Ref<T> VisualsOf(Ref<GridObjectView> view) {
    return view ? view->GetComponentInChildren<T>() : nullptr;
}

// Puts the view on the cell at once, files it there and sorts it among its new neighbours.
inline void PlaceOnCell(Ref<GridObjectView> view, Point cell) {
    view->GetTransform()->SetLocalPosition(view->GridView()->PointToPosition(cell));
    view->SetPosition(cell);
    GridView::UpdateSortingOrder(view);
}

}  // namespace quillby::game
