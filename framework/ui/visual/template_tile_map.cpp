/*
 * Converts between positions and grid points and arranges tiles to match. A dragged tile's world
 * position is brought into map space and rounded to a point, and the tile is then placed at that
 * point under the row it names. The base class does the moving, while the isometric one supplies
 * geometry, row names and sorting orders.
 */
#include "framework/ui/visual/template_tile_map.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace quillby::korvel {

COMPONENT(IsometricTemplateTileMap);
COMPONENT(TemplateTileMapTile);

void TemplateTileMap::Point::Describe(Fields<Point>& fields) {
    FIELD(x);
    FIELD(y);
}

std::string TemplateTileMap::Point::ToString() const {
    return fmt::format("({}, {})", x, y);
}

void TemplateTileMap::Describe(Fields<TemplateTileMap>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_tiles);
}

TemplateTileMap::Point TemplateTileMap::WorldPositionToPoint(Vec3 position) const {
    return LocalPositionToPoint(GetTransform()->InverseTransformPoint(position));
}

void TemplateTileMap::DragAndDropTile(Ref<TemplateTileMapTile> tile, Vec3 position) {
    tile->position = WorldPositionToPoint(position.WithZ(0));
    if (std::ranges::find(m_tiles, tile) == m_tiles.end()) m_tiles.push_back(tile);

    const std::string rowName = GetParentName(tile->position);
    const Ref<SceneObject> row = FindChild(rowName);
    tile->GetTransform()->SetParent(row ? row : SceneObject::Create(rowName, this), Keep::Local);
    // The position is computed for the map but set relative to the row, so rows must stay at the
    // map's origin, unrotated and unscaled.
    tile->GetTransform()->SetLocalPosition(PointToLocalPosition(tile->position));
}

void IsometricTemplateTileMap::Describe(Fields<IsometricTemplateTileMap>& fields) {
    fields.Base<TemplateTileMap>();
    FIELD(m_tileWidth);
    FIELD(m_tileHeight);
}

TemplateTileMap::Point IsometricTemplateTileMap::LocalPositionToPoint(Vec3 position) const {
    const float across = position.x / m_tileWidth;
    const float up = position.y / m_tileHeight;
    // Undoes PointToLocalPosition: with the default sizes, point (2, 1) lies at (0.5, 0.75), where
    // across is 0.5 and up is 1.5, which gives 2 and 1 again. Neither size may be 0.
    return {RoundToInt(across + up), RoundToInt(up - across)};
}

Vec3 IsometricTemplateTileMap::PointToLocalPosition(Point point) const {
    return Vec2(point.x - point.y, point.x + point.y) * Vec2(m_tileWidth, m_tileHeight) / 2;
}

void TemplateTileMapTile::Describe(Fields<TemplateTileMapTile>& fields) {
    fields.Base<Component>();
    FIELD(position);
}

// Reads the stored position, so it has to run after DragAndDropTile has set it.
void TemplateTileMapTile::UpdateSortingOrder(const TemplateTileMap& map) {
    for (const auto& renderer : GetComponentsInChildren<Renderer>())
        renderer->SetSortingOrder(map.GetTileSortingOrder(position));
}

}  // namespace quillby::korvel
