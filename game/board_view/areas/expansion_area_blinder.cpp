/*
 * Splits the cells of a hidden area into partitions, going through them column by column from the
 * left and from the top down. FindTopLeftCorners picks the cells at which a new partition begins,
 * and PartitionAreas cuts the sorted list at those cells. The order of the cells is therefore part
 * of the result.
 */
#include "game/board_view/areas/expansion_area_blinder.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

namespace quillby::game::ExpansionAreaBlinder {
namespace {

// The top of each column that is at another height than the one before.
std::vector<Point> FindSteps(std::span<const Point> sortedArea) {
    // Column tops of 5, 5, 4 and 5 give steps at the first, third and fourth columns.
    std::vector<Point> steps;
    std::optional<int> column;
    for (const Point cell : sortedArea) {
        if (std::exchange(column, cell.x) == cell.x) continue;
        if (steps.empty() || steps.back().y != cell.y) steps.push_back(cell);
    }
    return steps;
}

}  // namespace

std::vector<Point> FindTopLeftCorners(std::span<const Point> sortedArea) {
    const std::vector<Point> steps = FindSteps(sortedArea);
    std::vector<Point> corners = steps;

    // A column that reaches below the first of its run adds its lowest cell, unless it is the area's last.
    int runBottom = std::numeric_limits<int>::max();
    // For columns with y 3 to 2, 3 to 1 and 3 to 2, the one step is (0, 3) and the run's bottom is
    // 2. Cell (1, 1) lies below it and becomes a corner when column 2 begins.
    std::optional<Point> pending;
    for (const Point cell : sortedArea) {
        if (pending && cell.x > pending->x) corners.push_back(*std::exchange(pending, std::nullopt));
        if (std::ranges::find(steps, cell.x, &Point::x) != steps.end()) {
            runBottom = cell.y;
        } else if (cell.y < runBottom) {
            pending = cell;
        }
    }
    std::ranges::sort(corners, {}, &Point::x);
    return corners;
}

std::vector<Partition> PartitionAreas(std::vector<Point> area) {
    // Negating y puts the top of a column first: (2, 5), (2, 4), (3, 7).
    std::ranges::sort(area, {}, [](Point cell) { return std::pair(cell.x, -cell.y); });
    const std::vector<Point> corners = FindTopLeftCorners(area);
    std::vector<Partition> partitions;
    for (const Point cell : area) {
        if (std::ranges::find(corners, cell) != corners.end()) partitions.emplace_back();
        // The first cell is always a step and so a corner, which means that a partition exists
        // before anything is added to it.
        partitions.back().push_back(cell);
    }
    return partitions;
}

size_t FindLargestPartition(std::span<const Partition> partitions) {
    return std::ranges::max_element(partitions, {}, &Partition::size) - partitions.begin();
}

int GetWidthInCells(std::span<const Point> area) {
    // Distinct columns are counted, so a gap between them adds nothing.
    std::set<int> columns;
    for (const Point cell : area) columns.insert(cell.x);
    return static_cast<int>(columns.size());
}

}  // namespace quillby::game::ExpansionAreaBlinder
