/*
 * Fills in a path's cells from the grouped tile and its editor types from the config.
 */
#include "shared/board/elements/paths/path_component.h"

#include "shared/board/elements/element_support.h"
#include "shared/config/board/grouped_tile_type.h"

namespace quillby::rules {

void PathComponent::SetInstanceConfig(const CoreConfiguration&, const PrimitiveHashtable& config) {
    // A tile type wins over a layer type if both keys are present, and a missing key leaves its
    // field unchanged.
    if (config.Has("pathTileType")) {
        pathTileType = GetEnum<TileType>(config, "pathTileType");
    } else if (config.Has("pathLayerType")) {
        pathLayerType = GetEnum<LayerType>(config, "pathLayerType");
    }
    if (config.Has("endTileType")) endTileType = GetEnum<TileType>(config, "endTileType");
}

void PathComponent::SetGroupedTileType(const GroupedTileType& groupedTile) {
    points = groupedTile.path;
}

}  // namespace quillby::rules
