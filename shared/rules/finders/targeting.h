#pragma once

#include <span>

#include "shared/config/board/point.h"

namespace quillby {
struct Objective;
}

namespace quillby::rules {

class Cell;
class Gamelogic;
class Grid;

// The lists into which the target finder sorts the board's cells.
enum class AnnotationType {
    None,
    Blocks,
    Objectives,
    MatchableObjectivesInBlocks,
    Rescuables,
    RescuableBlocks,
    RescuablesWithBlocksBeneath,
    ElevatorBlocks,
    ElevatorsWithBlocksAbove,
    LowPriorityDetectables,
    LowPriorityElevators,
    OnlyCarpetObjectives,
    IdealCarpetObjectives,
    LowPriorityPlates,
    UnderRescuables,
    OtherValid,
    BoosterTiles,
};

// The blast with which a guided effect lands.
enum class AreaTargetType { None, Bomb, LineCleanerHz, LineCleanerVt };

// The tables and per-cell measures by which guided effects choose their targets.
namespace Targeting {

struct ScoringHeuristic {
    AnnotationType type = AnnotationType::None;
    int score = 0;
};

// The lists that a single target is taken from, the most wanted first.
std::span<const AnnotationType> SingleTargetPriorities();
// What a cell of each list is worth to an effect that hits a whole area or column.
std::span<const ScoringHeuristic> ThunderCloudHeuristics();

// Open cells are those in which matches can be made: empty ones, and those of plain tiles and boosters.
bool IsOpen(const Cell* cell);
// Counts no further than `enough`.
int CountOpenAdjacents(Point position, const Grid& grid, int enough);
// The hits that a cell still needs for its objective.
int ObjectiveCellHpRemaining(const Cell* cell, std::span<const Objective> objectives, Gamelogic& gamelogic);

}  // namespace Targeting

}  // namespace quillby::rules
