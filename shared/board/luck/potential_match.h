#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"

namespace quillby {
class GameRandom;
}

namespace quillby::rules {

class Cell;
class Grid;

// A place for one match opportunity: an origin cell, how far tiles may be laid from it along its row and its column,
// and the colours that suit it.
struct PotentialMatch {
    // The row or the column through the origin.
    struct Axis {
        Point step;
        int before = 0;  // Fillable cells that adjoin the origin against the step,
        int after = 0;   // and along it.
        int opportunitySize = 0;

        // With the origin; 0 when there is nothing but the origin.
        int Length() const { return before + after == 0 ? 0 : before + after + 1; }
    };

    static constexpr std::size_t TYPE_COUNT = static_cast<std::size_t>(TileType::MaxValue) + 1;
    // The tile types that would complete no match in the cell, one bit each.
    using TypeSet = std::bitset<TYPE_COUNT>;
    using NonMatchingTest = std::function<const TypeSet&(const Cell*)>;

    // `isFillable` tells by the index of a cell on the grid whether it may take a tile.
    PotentialMatch(const Grid& grid, Cell* origin, std::span<const char> isFillable);

    // Whether there is room for a line and a tile to swap into it.
    bool IsOpportunity() const;
    // Narrows the place to what an opportunity can use of it, and notes the colours that would match by themselves.
    void RecalculateOpportunitySize(const Grid& grid, const NonMatchingTest& isNonMatching);
    bool HasValidTileTypes() const;
    // The valid types, each without as many of its entries as it was found invalid.
    std::vector<TileType> RemainingTileTypes() const;

    // True for horizontal. Always draws.
    bool RandomizeMatchAxis(GameRandom& random, int matchSize) const;
    int GetMainAxisLength(GameRandom& random, int desiredMaxSize, bool isHorizontal, int matchSize) const;
    const Axis& GetAxis(bool isHorizontal) const { return isHorizontal ? horizontal : vertical; }

    Cell* origin;
    Axis horizontal{{1, 0}};
    Axis vertical{{0, 1}};
    int maxSize = 0;                           // The largest match that fits.
    std::span<const TileType> validTileTypes;  // Held by whoever searches.
    // For each type, how often it was found to complete a match by itself.
    std::array<std::uint16_t, TYPE_COUNT> invalidTiles{};

private:
    // The cells that an opportunity can use on the two sides of the origin.
    struct Extent {
        int before = 0;
        int after = 0;
    };

    // `valid` holds the valid types.
    Extent MeasureExtent(const Grid& grid, const Axis& axis, const TypeSet& valid,
                         const NonMatchingTest& isNonMatching);
    int CountValidCells(const Grid& grid, Point step, int limit, const TypeSet& valid,
                        const NonMatchingTest& isNonMatching);
    void AddInvalidTile(const Cell* cell);
};

}  // namespace quillby::rules
