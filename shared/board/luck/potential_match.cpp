/*
 * Finds how large a match opportunity can be laid around one origin cell, and in which colours.
 * The constructor measures the fillable runs beside the origin, and IsOpportunity reads nothing
 * else. RecalculateOpportunitySize needs validTileTypes set beforehand; it cuts the runs to usable
 * extents and fills the sizes and the tallies in invalidTiles. The type queries,
 * RandomizeMatchAxis and GetMainAxisLength build on those results, so they belong after it.
 */
#include "shared/board/luck/potential_match.h"

#include <algorithm>
#include "shared/board/grid.h"
#include "shared/config/board/lists.h"

namespace quillby::rules {

namespace {

// Two cells on either side make, with the origin, a line of at most five.
constexpr int MAX_EXTENT = 2;

// A run is counted no further than its readers can tell: they compare the length of a line with three and four, and
// cut it to one of at most five cells, so that further cells change nothing.
constexpr int MAX_RUN = 5;

// The cell at `from` is neither tested nor counted. The null test on grid.Get comes before the
// index, so that isFillable is read just for points that have a cell.
int CountRun(const Grid& grid, Point from, Point step, std::span<const char> isFillable) {
    int count = 0;
    for (Point point = from + step; count < MAX_RUN && grid.Get(point) && isFillable[grid.ToIndex(point)];
         point = point + step)
        ++count;
    return count;
}

Point Along(Point step, int distance) {
    return step * Point{distance, distance};
}

}  // namespace

PotentialMatch::PotentialMatch(const Grid& grid, Cell* origin, std::span<const char> isFillable) : origin(origin) {
    for (Axis* axis : {&horizontal, &vertical}) {
        axis->before = CountRun(grid, origin->Position(), -axis->step, isFillable);
        axis->after = CountRun(grid, origin->Position(), axis->step, isFillable);
    }
}

// Length is never 1, so the shorter axis has 0 or at least 2. Three in a line alone fail, as they
// leave no cell to swap from.
bool PotentialMatch::IsOpportunity() const {
    const int longer = std::max(horizontal.Length(), vertical.Length());
    const int shorter = std::min(horizontal.Length(), vertical.Length());
    return longer > 3 || (longer == 3 && shorter >= 2);
}

void PotentialMatch::RecalculateOpportunitySize(const Grid& grid, const NonMatchingTest& isNonMatching) {
    TypeSet valid;
    for (const TileType type : validTileTypes) valid.set(static_cast<std::size_t>(type));
    const Extent row = MeasureExtent(grid, horizontal, valid, isNonMatching);
    const Extent column = MeasureExtent(grid, vertical, valid, isNonMatching);
    // The sizes leave out the origin, which both axes share; opportunitySize adds it back, so an
    // axis without usable cells gets 1.
    int rowSize = row.before + row.after;
    int columnSize = column.before + column.after;

    // The shorter axis gives up one cell when it has an even number of them.
    int& crossSize = rowSize < columnSize ? rowSize : columnSize;
    // On a tie the column counts as the shorter. Row 4 and column 2 become 4 and 1, which gives a
    // maxSize of 5.
    if (crossSize > 0 && crossSize % 2 == 0) --crossSize;

    const auto isFull = [](Extent extent) { return extent.before == MAX_EXTENT && extent.after == MAX_EXTENT; };
    const Extent main = rowSize >= columnSize ? row : column;
    // A full row of 2 and 2 with nothing across sums to 4, and is cut to 3 here.
    const bool fitsOnlyThree =
        main.before == 0 || main.after == 0 || (isFull(row) && columnSize == 0) || (isFull(column) && rowSize == 0);
    maxSize = fitsOnlyThree ? std::min(rowSize + columnSize, 3) : rowSize + columnSize;
    horizontal.opportunitySize = rowSize + 1;
    vertical.opportunitySize = columnSize + 1;
}

PotentialMatch::Extent PotentialMatch::MeasureExtent(const Grid& grid, const Axis& axis, const TypeSet& valid,
                                                     const NonMatchingTest& isNonMatching) {
    if (axis.Length() == 0) return {};
    Extent extent;
    extent.after = CountValidCells(grid, axis.step, std::min(MAX_EXTENT, axis.after), valid, isNonMatching);
    extent.before = CountValidCells(grid, -axis.step, std::min(MAX_EXTENT, axis.before), valid, isNonMatching);
    // Two cells and the origin already make a line of three, which a tile of the same colour past
    // either end could lengthen.
    if (extent.before + extent.after >= 2) {
        AddInvalidTile(grid.Get(origin->Position() + Along(axis.step, extent.after + 1)));
        AddInvalidTile(grid.Get(origin->Position() - Along(axis.step, extent.before + 1)));
    }
    return extent;
}

// Counts, from the origin itself on, the cells that can take one of the valid colours.
int PotentialMatch::CountValidCells(const Grid& grid, Point step, int limit, const TypeSet& valid,
                                    const NonMatchingTest& isNonMatching) {
    for (int distance = 0; distance <= limit; ++distance) {
        const TypeSet& nonMatching = isNonMatching(grid.Get(origin->Position() + Along(step, distance)));
        // Most cells take every valid type, and find none invalid.
        if (valid.any() && (valid & ~nonMatching).none()) continue;
        // Without valid types this loop runs empty and the count stops at the origin; valid.any()
        // above keeps the shortcut from passing such a cell.
        bool takesAny = false;
        for (const TileType type : validTileTypes) {
            if (nonMatching.test(static_cast<std::size_t>(type))) {
                takesAny = true;
            } else {
                // A type listed three times gains three in one visit, so RemainingTileTypes drops
                // all its entries.
                ++invalidTiles[static_cast<std::size_t>(type)];
            }
        }
        if (!takesAny) return distance;
    }
    return limit;
}

// Raises a tally from 0 to 1 and no further, so by itself it costs a type a single entry.
void PotentialMatch::AddInvalidTile(const Cell* cell) {
    if (!cell || !cell->Tile()) return;
    std::uint16_t& count = invalidTiles[static_cast<std::size_t>(cell->Tile()->Type())];
    if (count == 0) count = 1;
}

// Stricter than RemainingTileTypes: a type listed three times with a tally of 1 fails here, but
// keeps two entries there.
bool PotentialMatch::HasValidTileTypes() const {
    return std::ranges::any_of(validTileTypes,
                               [&](TileType type) { return invalidTiles[static_cast<std::size_t>(type)] == 0; });
}

std::vector<TileType> PotentialMatch::RemainingTileTypes() const {
    std::array<std::uint16_t, TYPE_COUNT> toRemove = invalidTiles;
    std::vector<TileType> types;
    for (const TileType type : validTileTypes) {
        std::uint16_t& count = toRemove[static_cast<std::size_t>(type)];
        if (count > 0) {
            --count;
        } else {
            types.push_back(type);
        }
    }
    return types;
}

bool PotentialMatch::RandomizeMatchAxis(GameRandom& random, int matchSize) const {
    // From five on, a match can be spread over both axes, so three cells on the main one are
    // enough.
    const int needed = matchSize <= 4 ? matchSize : 3;
    // Drawn even when the sizes decide, so that the random sequence advances alike on each path.
    const bool coinSaysHorizontal = random.Range(0, 2) == 0;
    const auto fits = [&](const Axis& axis) { return axis.Length() > 0 && axis.opportunitySize >= needed; };
    // When neither axis fits, the answer is vertical.
    if (!fits(horizontal) || !fits(vertical)) return fits(horizontal);
    if (horizontal.opportunitySize == vertical.opportunitySize) return coinSaysHorizontal;
    return horizontal.opportunitySize > vertical.opportunitySize;
}

int PotentialMatch::GetMainAxisLength(GameRandom& random, int desiredMaxSize, bool isHorizontal, int matchSize) const {
    int shortest = matchSize;
    if (matchSize >= 5) {
        // The axes share the origin, hence the + 1. For a match of 5 and a desired size of 5, a
        // cross of 2 needs a main line of at least 4; a cross of 3 lets it shrink to 3, as 3 + 3 -
        // 1 = 5.
        const int cross = GetAxis(!isHorizontal).opportunitySize;
        shortest = cross + 2 < matchSize ? std::min(desiredMaxSize, matchSize - cross + 1) : 3;
    }
    return std::min(random.Range(shortest, desiredMaxSize + 1), GetAxis(isHorizontal).Length());
}

}  // namespace quillby::rules
