#pragma once

#include <vector>

#include "shared/board/elements/game_component.h"
#include "shared/config/board/point.h"

namespace quillby::rules {

// The cells that belong to the tile that owns a path, from the one next to it to the far end. The types say what the
// level editor paints along it.
class PathComponent final : public GameComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::Path; }
    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void SetGroupedTileType(const GroupedTileType& groupedTile) override;

    std::vector<Point> points;
    TileType pathTileType = TileType::None;
    LayerType pathLayerType = LayerType::None;
    TileType endTileType = TileType::None;
};

}  // namespace quillby::rules
