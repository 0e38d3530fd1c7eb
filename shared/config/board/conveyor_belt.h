#pragma once

#include <optional>
#include <vector>

#include "base/record/record.h"
#include "shared/config/board/grouped_tile_type.h"
#include "shared/config/board/point.h"

namespace quillby {

// A chain of cells along which tiles and layers advance one cell a move.
struct ConveyorBelt {
    // A cell of the belt. BuildFlow derives the in and out coordinates that are -1.
    struct FlowTile {
        int x = 0;
        int y = 0;
        int inX = -1;
        int inY = -1;
        int outX = -1;
        int outY = -1;

        static void Describe(Fields<FlowTile>& fields);
    };

    struct Warp {
        bool enabled = false;
        Point point;

        static void Describe(Fields<Warp>& fields);
    };

    // For both kinds of feed, `limit` is how many may be on the belt; below 1 there is no limit.
    struct AllowedFeedTile {
        CompositeGroupedTileType tile;
        GroupedTileType runtimeGroupedTile;  // `tile` as a chain; built only in a level's working copy.
        int probability = 0;
        int limit = 0;

        static void Describe(Fields<AllowedFeedTile>& fields);
    };

    struct AllowedFeedLayer {
        LayerType layerType = LayerType::None;
        int probability = 0;
        int limit = 0;

        static void Describe(Fields<AllowedFeedLayer>& fields);
    };

    int id = 0;  // Numbered from 1 when the board is loaded.
    std::vector<FlowTile> flowTiles;
    std::optional<Warp> warpIn;
    std::optional<Warp> warpOut;
    std::vector<AllowedFeedTile> feedTiles;
    std::vector<AllowedFeedLayer> feedLayers;

    // The point of a warp that is present and enabled.
    std::optional<Point> WarpInPoint() const;
    std::optional<Point> WarpOutPoint() const;

    void BuildFlow();

    static void Describe(Fields<ConveyorBelt>& fields);
};

}  // namespace quillby
