#pragma once

#include <string>
#include <vector>

#include "framework/runtime/behaviour.h"

namespace quillby::korvel {

class TemplateTileMapTile;

// A grid of template copies for authoring tools, which keeps each row of tiles under a parent of its own.
class TemplateTileMap : public Behaviour {
public:
    struct Point {
        static void Describe(Fields<Point>& fields);
        std::string ToString() const;
        bool operator==(const Point&) const = default;

        int x = 0;
        int y = 0;
    };

    static void Describe(Fields<TemplateTileMap>& fields);

    virtual Point LocalPositionToPoint(Vec3 position) const = 0;
    virtual Vec3 PointToLocalPosition(Point point) const = 0;
    virtual std::string GetParentName(Point point) const = 0;
    virtual int GetTileSortingOrder(Point point) const = 0;

    const std::vector<Ref<TemplateTileMapTile>>& Tiles() const { return m_tiles; }
    Point WorldPositionToPoint(Vec3 position) const;
    // Snaps the tile to the point nearest to a position in the world.
    void DragAndDropTile(Ref<TemplateTileMapTile> tile, Vec3 position);

private:
    std::vector<Ref<TemplateTileMapTile>> m_tiles;
};

class IsometricTemplateTileMap : public TemplateTileMap {
public:
    static void Describe(Fields<IsometricTemplateTileMap>& fields);

    Point LocalPositionToPoint(Vec3 position) const override;
    Vec3 PointToLocalPosition(Point point) const override;
    std::string GetParentName(Point point) const override { return std::to_string(GetTileSortingOrder(point)); }
    int GetTileSortingOrder(Point point) const override { return -point.x - point.y; }

private:
    float m_tileWidth = 1;
    float m_tileHeight = 0.5f;
};

class TemplateTileMapTile : public Component {
public:
    static void Describe(Fields<TemplateTileMapTile>& fields);

    void UpdateSortingOrder(const TemplateTileMap& map);

    TemplateTileMap::Point position;
};

}  // namespace quillby::korvel
