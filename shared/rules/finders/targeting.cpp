/*
 * Supplies the rankings and cell measures on which target choice rests. Two constant tables order
 * or score the annotation lists, and the functions after them judge cells: whether one is open,
 * how many open neighbours a position has, how many hits one still needs. Nothing here keeps state
 * between calls.
 */
#include "shared/rules/finders/targeting.h"

#include <algorithm>

#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/objective.h"
#include "shared/rules/end_conditions/objective_status.h"
#include "shared/rules/gamelogic.h"

namespace quillby::rules {

// The span views a static array, so it outlives the call. The order of the rows is the ranking
// itself.
std::span<const AnnotationType> Targeting::SingleTargetPriorities() {
    using enum AnnotationType;
    static constexpr AnnotationType PRIORITIES[] = {
        RescuableBlocks,
        ElevatorBlocks,
        ElevatorsWithBlocksAbove,
        RescuablesWithBlocksBeneath,
        Rescuables,
        Objectives,
        MatchableObjectivesInBlocks,
        IdealCarpetObjectives,
        LowPriorityDetectables,
        LowPriorityElevators,
        Blocks,
        OnlyCarpetObjectives,
        LowPriorityPlates,
    };
    return PRIORITIES;
}

// Each annotation except None has a row. BoosterTiles alone scores below zero.
std::span<const Targeting::ScoringHeuristic> Targeting::ThunderCloudHeuristics() {
    using enum AnnotationType;
    static constexpr ScoringHeuristic HEURISTICS[] = {
        {Blocks, 1},
        {Objectives, 100},
        {MatchableObjectivesInBlocks, 10},
        {Rescuables, 0},
        {RescuableBlocks, 10},
        {RescuablesWithBlocksBeneath, 0},
        {ElevatorBlocks, 10},
        {ElevatorsWithBlocksAbove, 50},
        {LowPriorityDetectables, 80},
        {LowPriorityElevators, 80},
        {OnlyCarpetObjectives, 5},
        {IdealCarpetObjectives, 50},
        {LowPriorityPlates, 1},
        {OtherValid, 0},
        {BoosterTiles, -1},
        {UnderRescuables, 10},
    };
    return HEURISTICS;
}

bool Targeting::IsOpen(const Cell* cell) {
    if (!cell || !cell->Exists() || cell->HasHitConsumingLayer()) return false;
    const TileInstance* tile = cell->Tile();
    return !tile || tile->IsRegularMatchable() || tile->IsBooster();
}

int Targeting::CountOpenAdjacents(Point position, const Grid& grid, int enough) {
    int count = 0;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            // The count grows by at most one per neighbour, so this equality cannot be jumped
            // over. With `enough` at 2 the scan of the eight neighbours stops once two are open.
            if (count == enough) return count;
            if (dx != 0 || dy != 0) count += IsOpen(grid.Get(position.x + dx, position.y + dy));
        }
    }
    return count;
}

int Targeting::ObjectiveCellHpRemaining(const Cell* cell, std::span<const Objective> objectives, Gamelogic& gamelogic) {
    int layerHits = 0;
    if (const LayerInstance* layer = cell->NextHitReceivingLayer()) {
        layerHits = layer->HitPoints();
        const ObjectiveType served = Objective::ObjectiveFromLayer(layer->Layer()->ObjectiveAlias());
        // A layer that serves a listed objective settles the answer, and the tile is left out.
        // Otherwise its hits are added to the tile's: 2 for the layer and 1 for the tile make 3.
        if (std::ranges::find(objectives, served, &Objective::type) != objectives.end()) return layerHits;
    }

    const TileInstance* tile = cell->Tile();
    if (!tile) return layerHits;
    const bool isShapePiece =
        tile->Type() == TileType::CustomShapeBlocker || tile->Type() == TileType::CustomShapeBlockerPath;
    if (isShapePiece && tile->IsValidDamageTarget()) return layerHits + 1;
    if (tile->Type() == TileType::Camera) {
        const ObjectiveStatus* status = gamelogic.GetObjectiveStatus(ObjectiveType::Camera, true);
        // A camera needs what its objective still lacks: target 5, current 2 and one layer hit
        // give 4.
        if (status) return layerHits + static_cast<int>(status->target - status->current);
    }
    return layerHits + tile->HitPoints();
}

}  // namespace quillby::rules
