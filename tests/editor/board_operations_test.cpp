/*
 * Resizes boards in the level editor's data and cuts a one-board spin level out of a level.
 * Resizing holds the top left corner: rows come and go at the bottom and columns on the right.
 * Tiles are stored from the top row down while other parts of a level count y from the bottom, so
 * a change of height has to shift those parts even though their tiles seem to stay put. The tests
 * therefore look up the numbered tile under each stored position and compare that, not the raw
 * coordinates.
 */
#include <gmock/gmock.h>

#include "tests/sim/shipped_levels.h"
#include "tools/editor/level_editor_level_data.h"

namespace quillby::test {
namespace {

using editor::LevelEditorLevelData;

// A board of three by three whose tiles are numbered as they read, with something on the bottom row and on the top
// row of each kind that lies on cells.
LevelConfiguration NumberedBoard() {
    // The rows read 1 2 3, 4 5 6 and 7 8 9 from the top, so cell (0, 0) holds 7 and cell (2, 2)
    // holds 3. Area and booster points are indices counted from the bottom row: 6 is cell (0, 2),
    // which holds 1.
    LevelConfiguration level{.width = 3, .height = 3};
    SubGrid& board = level.subGrids.emplace_back();
    board.grid.tiles = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    board.grid.spawners = {1, 2, 3};
    board.grid.componentOverrides = {{.x = 2, .y = 0, .fields = {{ComponentType::Consumer, "hp", "2"}}},
                                     {.x = 0, .y = 2, .fields = {{ComponentType::Consumer, "hp", "3"}}}};
    board.expansionAreas = {{.area = {0, 6}}};
    board.conveyorBelts = {{.flowTiles = {{.x = 1, .y = 0}, {.x = 1, .y = 1}}}};
    board.forcedMoves = {{.moves = {{.fromX = 0, .fromY = 2, .toX = 1, .toY = 2, .higlightedCells = {{0, 2}}}}}};
    level.preGameBoosterPlacement = {{.id = "bomb", .points = {2, 8}, .orders = {1, 2}}};
    return level;
}

// The layout number of the tile on a board cell, y 0 at the bottom.
int TileAt(const LevelConfiguration& level, Point cell) {
    // Turns the row over, since tiles are stored from the top. With a height of 3, cell (1, 0)
    // gives 1 + 2 * 3 = 7, where the 8 is stored. The cell must lie on the board.
    return level.subGrids[0].grid.tiles[cell.x + (level.height - 1 - cell.y) * level.width];
}

// Splits each index by the level's current width, so the indices must already have been rewritten
// for that width.
std::vector<int> TilesUnder(const LevelConfiguration& level, std::span<const int> gridIndices) {
    std::vector<int> tiles;
    for (const int index : gridIndices) tiles.push_back(TileAt(level, {index % level.width, index / level.width}));
    return tiles;
}

// Going from three to four rows adds one at the bottom, so each old cell moves up by one. The
// area's index 0, cell (0, 0) over tile 7, has to become 0 + 1 * 4 = 4 to stay over that tile. New
// cells and the new column's spawner are filled with 0.
TEST(LevelEditorBoardOperations, ResizingMovesEverythingWithItsCell) {
    LevelEditorLevelData data({}, {});
    data.levelConfig = NumberedBoard();
    data.ResizeGrid(3, 3, 4, 4);
    const LevelConfiguration& level = *data.levelConfig;
    const SubGrid& board = level.subGrids[0];

    EXPECT_EQ(board.grid.tiles, (std::vector{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 0}));
    EXPECT_EQ(board.grid.spawners, (std::vector{1, 2, 3, 0}));
    EXPECT_EQ(TilesUnder(level, board.expansionAreas[0].area), (std::vector{7, 1}));
    ASSERT_EQ(board.grid.componentOverrides.size(), 2);
    EXPECT_EQ(TileAt(level, {board.grid.componentOverrides[0].x, board.grid.componentOverrides[0].y}), 9);
    EXPECT_EQ(TileAt(level, {board.grid.componentOverrides[1].x, board.grid.componentOverrides[1].y}), 1);
    ASSERT_EQ(board.conveyorBelts.size(), 1);
    EXPECT_EQ(TileAt(level, {board.conveyorBelts[0].flowTiles[0].x, board.conveyorBelts[0].flowTiles[0].y}), 8);
    const ForcedMove& forced = board.forcedMoves[0].moves[0];
    EXPECT_EQ(TileAt(level, {forced.fromX, forced.fromY}), 1);
    EXPECT_EQ(TileAt(level, forced.higlightedCells[0]), 1);
    EXPECT_EQ(TilesUnder(level, level.preGameBoosterPlacement[0].points), (std::vector{9, 3}));
}

// Going to two by two takes away the bottom row and the right-hand column. The booster points 2
// and 8 both lie in that column, so none is left. The belt would keep a single tile, tile 5, and
// is dropped as a whole. The forced move along the top row survives with both ends.
TEST(LevelEditorBoardOperations, ResizingDropsOnlyWhatFallsOff) {
    LevelEditorLevelData data({}, {});
    data.levelConfig = NumberedBoard();
    data.ResizeGrid(3, 3, 2, 2);
    const LevelConfiguration& level = *data.levelConfig;
    const SubGrid& board = level.subGrids[0];

    EXPECT_EQ(board.grid.tiles, (std::vector{1, 2, 4, 5}));
    EXPECT_EQ(TilesUnder(level, board.expansionAreas[0].area), (std::vector{1}));
    ASSERT_EQ(board.grid.componentOverrides.size(), 1);
    EXPECT_EQ(board.grid.componentOverrides[0].fields[0].value, "3");
    EXPECT_TRUE(board.conveyorBelts.empty());
    EXPECT_EQ(board.forcedMoves[0].moves.size(), 1);
    EXPECT_TRUE(level.preGameBoosterPlacement[0].points.empty());

    // With one column left the move's target has no cell, so the move goes, but the entry that
    // held it stays, empty.
    data.ResizeGrid(2, 2, 1, 1);
    EXPECT_TRUE(data.levelConfig->subGrids[0].forcedMoves[0].moves.empty());
}

std::vector<Point> Cells(const ConveyorBelt& belt) {
    std::vector<Point> cells;
    for (const ConveyorBelt::FlowTile& tile : belt.flowTiles) cells.push_back({tile.x, tile.y});
    return cells;
}

// A belt that loses tiles from its middle is split where the gap is, and each piece keeps only the
// warp of an end that it still has.
TEST(LevelEditorBoardOperations, ResizingKeepsWhatIsLeftOfABelt) {
    // Along the bottom row, up the right-hand column and back along the top, fed from the left and leaving there.
    LevelConfiguration level{.width = 5, .height = 2};
    SubGrid& board = level.subGrids.emplace_back();
    board.grid.tiles.assign(10, 1);
    // One spawner for each of the five columns.
    board.grid.spawners.assign(5, 0);
    ConveyorBelt& belt = board.conveyorBelts.emplace_back();
    for (const Point cell : {Point{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {3, 1}, {2, 1}, {1, 1}, {0, 1}}) {
        belt.flowTiles.push_back({.x = cell.x, .y = cell.y});
    }
    belt.warpIn = ConveyorBelt::Warp{true, {-1, 0}};
    belt.warpOut = ConveyorBelt::Warp{true, {-1, 1}};
    belt.feedLayers = {{.layerType = LayerType::Dust, .probability = 100}};
    LevelEditorLevelData data({}, {});
    data.levelConfig = level;

    // The right-hand column goes: the two rows go on as belts of their own, each with the warp of its own end.
    data.ResizeGrid(5, 2, 4, 2);
    // Taken by reference and read again after the second resize, so the later checks see the belts
    // as they are by then.
    const auto& belts = data.levelConfig->subGrids[0].conveyorBelts;
    ASSERT_EQ(belts.size(), 2);
    EXPECT_EQ(Cells(belts[0]), (std::vector<Point>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(belts[0].WarpInPoint(), (Point{-1, 0}));
    EXPECT_FALSE(belts[0].warpOut);
    EXPECT_EQ(Cells(belts[1]), (std::vector<Point>{{3, 1}, {2, 1}, {1, 1}, {0, 1}}));
    EXPECT_FALSE(belts[1].warpIn);
    EXPECT_EQ(belts[1].WarpOutPoint(), (Point{-1, 1}));
    // What feeds the belt is not tied to an end, so both pieces carry it.
    for (const ConveyorBelt& piece : belts) EXPECT_EQ(piece.feedLayers.size(), 1);

    // The bottom row goes: its belt with it, and the top row's moves down with its cells and its warp.
    data.ResizeGrid(4, 2, 4, 1);
    // The warp point lies outside the board at x -1 but still moves down with its row, from (-1,
    // 1) to (-1, 0).
    ASSERT_EQ(belts.size(), 1);
    EXPECT_EQ(Cells(belts[0]), (std::vector<Point>{{3, 0}, {2, 0}, {1, 0}, {0, 0}}));
    EXPECT_EQ(belts[0].WarpOutPoint(), (Point{-1, 0}));
}

TEST(LevelEditorBoardOperations, ASpinLevelPlaysOneBoardForScore) {
    LevelEditorLevelData data({}, {});
    data.levelConfig = *ShippedLevel(2);
    // Gives the first board a number that differs from its position. Asking for 1 still finds it,
    // so the argument is a position counted from one, and the copy is numbered 1 again. Position 2
    // is past the end and throws.
    data.levelConfig->subGrids[0].number = 3;
    const LevelConfiguration spin = data.CreateSpinLevel(1);
    ASSERT_EQ(spin.subGrids.size(), 1);
    EXPECT_EQ(spin.subGrids[0].number, 1);
    EXPECT_EQ(spin.subGrids[0].grid.tiles, data.levelConfig->subGrids[0].grid.tiles);
    EXPECT_EQ(spin.turns, 2);
    ASSERT_EQ(spin.objectives.size(), 1);
    EXPECT_EQ(spin.objectives[0].type, ObjectiveType::Score);
    EXPECT_EQ(spin.objectives[0].target, 1'000'000);
    EXPECT_THROW(data.CreateSpinLevel(2), std::out_of_range);
}

}  // namespace
}  // namespace quillby::test
