/*
 * Completes the path of a conveyor belt and lists the fields of its records. BuildFlow walks the
 * cells in order and takes coordinates that were not given from the neighbouring cells, while an
 * enabled warp supplies the outer end of the belt. The order of flowTiles is therefore the
 * direction of the flow.
 */
#include "shared/config/board/conveyor_belt.h"

#include "shared/config/board/debug_util.h"

namespace quillby {

namespace {

using FlowTile = ConveyorBelt::FlowTile;

std::optional<Point> PointOf(const std::optional<ConveyorBelt::Warp>& warp) {
    return warp && warp->enabled ? std::optional(warp->point) : std::nullopt;
}

// A negative coordinate means "not given", so one that was set explicitly is kept. As x and y are
// filled in separately, a cell may give just one of them.
void FillIn(int& coordinate, int derived) {
    if (coordinate < 0) coordinate = derived;
}

// Without a warp, the flow enters the first cell from the side opposite to the one that it leaves by.
void BuildEntrance(FlowTile& first, std::optional<Point> warp) {
    if (warp) {
        first.inX = warp->x;
        first.inY = warp->y;
    } else if (first.inX < 0 && first.inY < 0) {
        first.inX = 2 * first.x - first.outX;
        first.inY = 2 * first.y - first.outY;
    }
}

}  // namespace

std::optional<Point> ConveyorBelt::WarpInPoint() const {
    return PointOf(warpIn);
}

std::optional<Point> ConveyorBelt::WarpOutPoint() const {
    return PointOf(warpOut);
}

void ConveyorBelt::BuildFlow() {
    for (std::size_t i = 0; i < flowTiles.size(); ++i) {
        FlowTile& tile = flowTiles[i];
        if (i == 0) {
            BuildEntrance(tile, WarpInPoint());
        } else {
            FillIn(tile.inX, flowTiles[i - 1].x);
            FillIn(tile.inY, flowTiles[i - 1].y);
        }
        if (i + 1 < flowTiles.size()) {
            FillIn(tile.outX, flowTiles[i + 1].x);
            FillIn(tile.outY, flowTiles[i + 1].y);
        } else if (const std::optional<Point> warp = WarpOutPoint()) {
            // Unlike a neighbour, a warp replaces an exit that was already given. Without one, the
            // last cell keeps its stored exit.
            tile.outX = warp->x;
            tile.outY = warp->y;
        }
        // Catches a belt that doubles back: a cell whose neighbours on both sides are (1, 1) would
        // get that point as both input and output.
        DebugUtil::AssertTrue(tile.inX != tile.outX || tile.inY != tile.outY, "Conveyor input is the same as output");
    }
}

void ConveyorBelt::FlowTile::Describe(Fields<FlowTile>& fields) {
    FIELD(x);
    FIELD(y);
    FIELD(inX).OmitDefault();
    FIELD(inY).OmitDefault();
    FIELD(outX).OmitDefault();
    FIELD(outY).OmitDefault();
}

void ConveyorBelt::Warp::Describe(Fields<Warp>& fields) {
    FIELD(enabled).OmitDefault();
    FIELD(point);
}

// runtimeGroupedTile is not listed, because it is built from `tile` and is not part of the record.
void ConveyorBelt::AllowedFeedTile::Describe(Fields<AllowedFeedTile>& fields) {
    FIELD(tile);
    FIELD(probability);
    FIELD(limit);
}

void ConveyorBelt::AllowedFeedLayer::Describe(Fields<AllowedFeedLayer>& fields) {
    FIELD(layerType);
    FIELD(probability);
    FIELD(limit).OmitDefault();
}

void ConveyorBelt::Describe(Fields<ConveyorBelt>& fields) {
    FIELD(id);
    FIELD(flowTiles);
    FIELD(warpIn).OmitDefault();
    FIELD(warpOut).OmitDefault();
    FIELD(feedTiles).OmitDefault();
    FIELD(feedLayers).OmitDefault();
}

}  // namespace quillby
