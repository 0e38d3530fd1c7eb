/*
 * Gives path components their shared basis: finding the tile on a point, and telling an owner from
 * a piece.
 */
#include "shared/board/elements/paths/tile_path_component.h"

#include "shared/board/elements/paths/path_component.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

TileInstance* ITilePathComponent::TileAt(Gamelogic& gamelogic, Point point) {
    return gamelogic.GridControl().Grid().TileAt(point.x, point.y);
}

bool ITilePathComponent::TakePath() {
    const auto* path = Parent()->GetComponent<PathComponent>();
    // Only the PathComponent marks an owner; a piece without one leaves m_path untouched.
    m_isPathTile = !path;
    if (path) m_path = path->points;
    return path != nullptr;
}

}  // namespace quillby::rules
