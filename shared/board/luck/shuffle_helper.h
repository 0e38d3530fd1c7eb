#pragma once

#include <vector>

#include "shared/config/board/board_enums.h"

namespace quillby::rules {

class Cell;
class Gamelogic;
class Grid;
class TileInstance;

// The pool of one reshuffle: the movable matchable tiles, lifted off the rows in play and sorted by colour. Until
// FinalizeTiles, placing a tile only links it with its cell, so that a deal can be taken back.
class ShuffleHelper {
public:
    ShuffleHelper(Gamelogic& gamelogic, Grid& grid, int yMin, int yMax);

    static void Link(TileInstance* tile, Cell* cell);

    // Takes back the deal. With `fillEmpty`, the next one may also use cells that were empty.
    void Reset(bool fillEmpty);

    const std::vector<Cell*>& CellsToFill() const { return m_cellsToFill; }
    int TileCount() const;
    bool IsEmpty() const { return m_itemsToShuffle.empty(); }
    std::vector<MatchGroup> GetAvailableGroups() const;
    // Null when the pool has no tile of that colour.
    TileInstance* GetTile(MatchGroup group) const;
    // The tiles of the commonest colour; none when they are too few for a match.
    std::vector<TileInstance*> GetMatchOpportunityTiles();

    // Takes a tile out of the pool, and reports its new place if it has been given one.
    void Consume(TileInstance* tile, bool consumedForMatch);
    // Gives up a random tile to make room. False when the pool is empty.
    bool DisposeMatchable();
    // Moves the placed tiles into their cells and releases the others. Objective tiles displace plain ones first.
    void FinalizeTiles();

private:
    struct LiftedTile {
        TileInstance* instance;
        Cell* source;
    };

    struct ConsumedTile {
        TileInstance* instance;
        bool isMatch;
    };

    struct TileList {
        MatchGroup group;
        std::vector<TileInstance*> tiles;
    };

    void Lift(bool fillEmpty);
    bool ReplaceNonMatchConsumedTile(TileInstance* objective);
    bool IsObjective(const TileInstance* tile) const;
    void ReportPlaced(const TileInstance* tile) const;
    void Release(TileInstance* tile) const;

    Gamelogic& m_gamelogic;
    Grid& m_grid;
    int m_yMin;
    int m_yMax;
    std::vector<TileList> m_itemsToShuffle;  // None is empty.
    std::vector<LiftedTile> m_liftedTiles;
    std::vector<ConsumedTile> m_consumedTiles;
    std::vector<Cell*> m_cellsToFill;
};

}  // namespace quillby::rules
