#pragma once

#include <span>
#include <vector>

#include "tools/editor/level_editor_level_data.h"

// What the editor's palette does to the records of a board: paints a tile with its colour and hit points, puts frames
// around what a cell holds or takes them off, and lays belts a cell at a time, a new one or one that is there.
//
//     layout.tiles->at(i) = PaintTile(rules, {.tile = TileType::Brick, .hp = 3});
//     layout.tiles->at(i) = FrameStack(rules, layout.tiles->at(i), {{{TileType::Chain, 2}}});
//     belt = PressBeltCell(board.conveyorBeltConfigs, belt, {4, 2});
//
// Each throws std::invalid_argument, naming the fault, for an edit that the board cannot hold.
namespace quillby::editor {

// A tile as the palette paints it.
struct GroupedTile {
    TileType tile = TileType::None;
    MatchGroup group = MatchGroup::None;
    int hp = 1;
};

// One frame of a group, wrapped around what a cell holds.
struct Frame {
    TileType tile = TileType::None;
    int hp = 1;
};

// The tiles that can hold another, in the order of the rules.
std::vector<TileType> FrameTypes(const StaticConfiguration& rules);
bool IsFrame(const StaticConfiguration& rules, TileType type);
// The fewest and the most hit points that a layout may give the type; the most is 0 when there is no bound.
int StartHitPoints(const StaticConfiguration& rules, TileType type);
int MaxHitPoints(const StaticConfiguration& rules, TileType type);

// The stack of a cell painted with one tile. A random piece is drawn from the first tile group.
CompositeGroupedTileType PaintTile(const StaticConfiguration& rules, const GroupedTile& tile);
// The stack inside the frames of a group, the first frame outermost. Frames that the stack wore are taken off first,
// so that painting a group again changes its frames rather than piling them up.
CompositeGroupedTileType FrameStack(const StaticConfiguration& rules, const CompositeGroupedTileType& stack,
                                    std::span<const Frame> group);
// The stack without the frames around it.
CompositeGroupedTileType Unframe(const StaticConfiguration& rules, const CompositeGroupedTileType& stack);

// Lays a cell of a belt and returns the belt being laid now. `belt` is the one being laid, or -1 for none, when the
// press starts a new belt unless it is on an end of one that is there, which it then takes up to extend. A belt goes
// on from either end into a cell beside it; one that ran round in a loop is opened where it grows.
int PressBeltCell(std::vector<LevelEditorLevelData::ConveyorBeltConfig>& belts, int belt, Point cell);

}  // namespace quillby::editor
