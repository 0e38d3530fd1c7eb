/*
 * Decides whether a hit on an object helps an objective by looking at everything in that object's
 * cell: the cell itself, then the tile with whatever it frames, then the layers. The first match
 * ends the search. A tile or layer matches when GridControl calls it an objective and the helpers
 * here accept that a hit can serve it.
 */
#include "shared/board/features/move_contribution.h"

#include <algorithm>
#include "shared/board/features/carpet.h"
#include "shared/board/features/walls.h"
#include "shared/board/grid_object_factory.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

// These objectives are met by moving or spreading something, not by hitting it.
bool HitMayContributeTowardsGoal(const Tile& tile) {
    const TileType alias = tile.ObjectiveAlias();
    return alias != TileType::LightBulb && alias != TileType::RescueItem && alias != TileType::DetectableSuitcase;
}

bool HitMayContributeTowardsGoal(const Layer& layer) {
    return !Carpet::IsCarpet(layer.Type()) && !Walls::IsWall(layer.Type()) &&
           layer.ObjectiveAlias() != LayerType::Water;
}

bool TileContributes(const TileInstance* tile, const GridControl& gridControl) {
    if (gridControl.IsObjective(tile, true) && HitMayContributeTowardsGoal(*tile->Tile())) return true;
    // Frames can nest, so the chain is followed to its end and the innermost tile counts as much
    // as the outermost.
    for (const GroupedTileType* child = tile->Child(); child; child = child->child.get()) {
        const Tile& framed = *gridControl.GridObjectFactory().GetTile(child->type);
        if (gridControl.IsObjective(framed.ObjectiveAlias(), true) && HitMayContributeTowardsGoal(framed)) return true;
    }
    // A booster with 2 hit points contributes without any objective; one with 1 does not on this
    // ground.
    return tile->IsBooster() && tile->HitPoints() > 1;
}

}  // namespace

bool MoveContribution::EvaluateHitContribution(const GridObjectInstance* instance, Gamelogic& gamelogic) {
    const Cell* cell = instance->Cell();
    // An object that has left its cell gives false, so the question must come before removal.
    if (!cell) return false;
    const GridControl& gridControl = gamelogic.GridControl();
    if (gridControl.IsObjectiveTileCell(cell, true)) return true;
    if (cell->Tile() && TileContributes(cell->Tile(), gridControl)) return true;
    return std::ranges::any_of(cell->Layers(), [&](const LayerInstance* layer) {
        return gridControl.IsObjective(layer, true) && HitMayContributeTowardsGoal(*layer->Layer());
    });
}

}  // namespace quillby::rules
