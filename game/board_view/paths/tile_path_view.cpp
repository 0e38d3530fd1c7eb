/*
 * Keeps a path piece's id and index and passes sorting on to its renderers, while the layout
 * itself is left to derived views, which call this Init first.
 */
#include "game/board_view/paths/tile_path_view.h"

#include "engine/render/renderer.h"

namespace quillby::game {

COMPONENT(TilePathView);
COMPONENT(TilePathViewConfig);

void TilePathView::Init(int id, Point /*thisPoint*/, Point /*prevPoint*/, Point /*nextPoint*/,
                        Ref<TilePathViewConfig> /*config*/, int index) {
    m_id = id;
    m_index = index;
}

void TilePathView::SetSorting(SortingLayerId sortingLayer, int sortingOrder) {
    // Inactive renderers are included, since a piece may hold shapes that are hidden now and shown
    // by a later Init.
    for (const Ref<Renderer>& renderer : GetComponentsInChildren<Renderer>(Inactive::Include)) {
        renderer->SetSortingLayer(sortingLayer);
        renderer->SetSortingOrder(sortingOrder);
    }
}

void TilePathViewConfig::Describe(Fields<TilePathViewConfig>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_startTemplate);
    FIELD(m_template);
    FIELD(m_sorting);
    FIELD(m_shouldRotatePathViews);
    FIELD(m_shouldRotateEndPiece);
}

}  // namespace quillby::game
