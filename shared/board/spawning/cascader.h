#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "shared/board/spawning/new_tile_picker.h"
#include "shared/board/tile_instance.h"

namespace quillby::rules {

class Gamelogic;
class Grid;
class GridObjectFactory;

// Gravity and refill. Step by step, tiles fall straight down and then slide diagonally into cells that nothing above
// can reach. This happens silently, with placeholders for new tiles; once all is at rest the picker chooses their
// kinds, and the movements are played again with their reports and events. When nothing could tell the replayed board
// from the settled one, the replay only reports.
class Cascader {
public:
    Cascader(Gamelogic& gamelogic, Grid& grid, GridObjectFactory& factory, INewTilePicker& newTilePicker);

    // Returns the number of steps of the last pass, plus one.
    int Cascade();

private:
    struct Movement {
        TileInstance* tile;
        Cell* target;
        Cell* newTileSource;  // Set when this movement brings the tile onto the board.
        std::optional<EdgeCrossingArg> edgeCrossing;
        bool isShown = false;
    };

    // A column from some row up to whatever ends it.
    enum class ColumnState { Moving, Settled, SettledUnderSource };

    // Whether a column is moving from some row up, as GetColumnState tells, and whether it would be below an empty
    // cell.
    struct ColumnScan {
        bool isMoving = false;
        bool isMovingAboveHole = false;
    };

    // Whether every cell of a column is on the board and holds nothing but tiles that fall. Such a column is read
    // without the checks that gaps, spawner positions and blockers need, with the same outcome.
    enum class ColumnKind : char { Unknown, Plain, Mixed };

    // What the cascade knows about a cell.
    struct CellState {
        int arrivalStamp = 0;  // The value of m_stepStamp when a tile last moved in.
        bool isLinearCascadeDone = false;
    };

    bool RunPass();
    void PassOverUnchangedColumns();
    void NoteFullColumn(int x);
    bool CascadeStep();
    bool LinearCascadeSegment(int x, int startY);
    std::optional<bool> PlainLinearCascadeSegment(int x, int startY);
    void ScanColumn(int x, int fromY, int downToY);
    void ScanPlainColumn(int x, int fromY, int downToY);
    bool ShiftPlainColumn(int x);
    bool IsPlainColumn(int x);
    bool IsSettledAndFull(int x, int startY);
    bool IsPlainCell(const Cell* cell) const;
    const Cell* FillFromAbove(Cell* cell);
    Cell* GetCascadeSourceAbove(Cell* target) const;
    bool IsNewTileSource(const Cell* source);
    ColumnState GetColumnState(int x, int startY) const;
    bool IsSupported(int x, int y) const;

    bool SidewaysCascadeLane(int x, int startY);
    bool SlideInto(int x, int y, const Cell* blocker);
    const Cell* GetBlockerAbove(const Cell* cell);
    Cell* GetLaneChanger(int x, int startY, const Cell* blocker) const;
    Cell* FindCascadeTarget(int x, int y) const;
    void MarkLinearCascadeUndone(int x, int startY);

    void MoveTile(Cell* from, Cell* to);
    void Record(TileInstance* tile, Cell* target, Cell* newTileSource, std::optional<EdgeCrossingArg> edgeCrossing);
    bool CreateNewTiles();
    void CallActionHandler();
    bool IsQuiet(const Movement& movement) const;
    // The step's movements are [first, end); those of them that bring new tiles are listed in `newTiles`.
    void ReportStep(int first, int end, std::span<const int> newTiles, bool isQuiet);
    void ReplayMovement(int index);
    void ReplaceCascadingTile(const TileInstance* oldTile, TileInstance* newTile, int fromMovement);

    // The tile whose definition decides how this one falls: a part of a larger tile answers for the whole.
    const TileInstance& DecidingTile(TileInstance* tile) const;
    bool IsCascadeSource(const Cell* cell) const;
    bool HoldsBlocker(const Cell* cell) const;
    CellState& StateAt(int x, int y);
    const CellState& StateAt(int x, int y) const;

    Gamelogic& m_gamelogic;
    Grid& m_grid;
    GridObjectFactory& m_factory;
    INewTilePicker& m_newTilePicker;

    int m_currentCascadeStep = 0;
    int m_stepStamp = 0;  // Counts the steps of the whole level.
    std::vector<CellState> m_cellStates;
    std::vector<int> m_columnArrivals;               // The value of m_stepStamp when a tile last moved into the column.
    std::vector<char> m_isColumnFull;                // Such a column is passed over until a tile slides out of it.
    std::vector<std::uint64_t> m_fullColumnChanges;  // The column's count of changes when it was last found full.
    std::uint64_t m_layoutChanges = 0;               // The grid's, for which those counts hold.
    std::vector<ColumnKind> m_columnKinds;           // Found out when first needed in a pass.
    std::vector<Movement> m_movements;               // Those of the current pass, in order.
    std::vector<int> m_stepEnds;                     // Where in m_movements each step's movements end.
    std::vector<int> m_newTileMovements;             // The places in m_movements of those that bring new tiles.
    std::vector<ColumnScan> m_columnScan;            // By row of the column in hand, and one above the top.
    // By column, the rows from the bottom up that are known in this pass to hold tiles: none leaves them but by
    // sliding.
    std::vector<int> m_filledRows;

    // Kept between passes to spare their allocations.
    std::vector<Cell*> m_newTileCells;
    std::vector<Cell*> m_newTileSources;
    std::vector<const GroupedTileType*> m_newTileTypes;
};

}  // namespace quillby::rules
