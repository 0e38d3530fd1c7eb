#pragma once

#include <span>
#include <vector>

#include "shared/config/board/point.h"

// Cuts a hidden area into runs of columns, each of which one blind can cover.
namespace quillby::game::ExpansionAreaBlinder {

using Partition = std::vector<Point>;

std::vector<Partition> PartitionAreas(std::vector<Point> area);
// The cells that open a partition. The area is sorted by column, and each column from the top.
std::vector<Point> FindTopLeftCorners(std::span<const Point> sortedArea);
// The first of the largest.
size_t FindLargestPartition(std::span<const Partition> partitions);
int GetWidthInCells(std::span<const Point> area);

}  // namespace quillby::game::ExpansionAreaBlinder
