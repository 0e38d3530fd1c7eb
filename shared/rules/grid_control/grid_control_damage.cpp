/*
 * Applies hits to tiles, layers and walls, and finds what a hit can reach. The short DamageTile
 * and DamageLayer overloads fill in defaults and end in the longest one, which resolves the
 * object, rejects hits it cannot take, applies the damage, then scores and reports it. Objects
 * destroyed by the hit go on to DestroyTile or DestroyLayer. Walls are layers, so their damage
 * ends in DamageLayer too. The Find methods collect or return candidates without damaging them.
 */
#include "shared/board/boosters/booster_instance_meta_data.h"
#include "shared/board/features/move_contribution.h"
#include "shared/board/features/walls.h"
#include "shared/board/grid.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"
#include "shared/rules/score_control.h"

namespace quillby::rules {

bool GridControl::DamageTile(TileInstance* tile, bool giveScore, int damageSourceId) {
    return DamageTile(tile, giveScore, MatchGroup::None, damageSourceId);
}

bool GridControl::DamageTile(TileInstance* tile, bool giveScore, MatchGroup damageGroup, int damageSourceId) {
    return DamageTile(tile, giveScore, false, false, 1, damageGroup, damageSourceId);
}

// Returns whether the tile accepted the hit, not whether it was destroyed: the result is also true
// when Damage returns false and nothing is scored or reported. With leaveActionOpen, the action
// started by TileDamaged stays open for the caller to end.
bool GridControl::DamageTile(TileInstance* tile, bool giveScore, bool ignoreCanBeDamaged, bool leaveActionOpen,
                             int damage, MatchGroup damageGroup, int damageSourceId) {
    tile = ResolveTile(tile);
    if (!tile) return false;
    // Evaluated before the checks below, so a hit on a protected or undamageable tile can still
    // count towards the goal.
    ContributeHit(tile);
    if (IsTileDisposed(tile) || tile->IsDestroyed() || tile->temporarilyIndestructible) return false;
    if (!ignoreCanBeDamaged && !tile->Tile()->CanBeDamaged()) return false;
    if (!tile->Damage(m_gamelogic, damage, damageGroup, damageSourceId)) return true;

    const bool isDestroyed = tile->IsDestroyed();
    // Scored in a statement of its own because ScoreFor can change the total, and the evaluation
    // order of call arguments is unspecified. If 40 points are added to a total of 500, the report
    // must carry 40 and 540, not 40 and 500.
    const std::int64_t score = ScoreFor(*tile, *tile->Tile(), giveScore);
    Report().TileDamaged(tile->Id(), tile->HitPoints(), damageGroup, score, TotalScore());
    Events().FireWithParameter(EventType::TileDamaged, tile);
    // The hit has been scored above, so giveScore is false here; passing it on would score the
    // tile a second time.
    if (isDestroyed) DestroyTile(tile, false);
    if (!leaveActionOpen) Report().EndAction();
    return true;
}

void GridControl::DamageTiles(std::span<TileInstance* const> tiles, bool giveScore, MatchGroup damageGroup,
                              int damageSourceId) {
    for (TileInstance* tile : tiles) {
        // The part of a large tile knows neither its owner's hit points nor whether that is breakable.
        const TileInstance* owner = ResolveTile(tile);
        // A breakable owner scores even when the caller passes giveScore as false.
        if (owner && !owner->IsDestroyed())
            DamageTile(tile, giveScore || owner->IsBreakable(), damageGroup, damageSourceId);
    }
}

void GridControl::DamageLayer(LayerInstance* layer, bool giveScore, int damageSourceId) {
    DamageLayer(layer, giveScore, MatchGroup::None, damageSourceId);
}

void GridControl::DamageLayer(LayerInstance* layer, bool giveScore, MatchGroup damageGroup, int damageSourceId) {
    layer = ResolveLayer(layer);
    if (!layer) return;
    ContributeHit(layer);
    if (IsLayerDisposed(layer) || layer->IsDestroyed() || !layer->IsBreakable()) return;
    if (!layer->Damage(m_gamelogic, 1, damageGroup, damageSourceId)) return;

    const bool isDestroyed = layer->IsDestroyed();
    const std::int64_t score = ScoreFor(*layer, *layer->Layer(), giveScore);
    Report().LayerDamaged(layer->Id(), layer->HitPoints(), damageGroup, score, TotalScore());
    if (isDestroyed) {
        // Read before DestroyLayer, in case its callbacks detach the layer from its cell.
        const Cell* cell = layer->Cell();
        DestroyLayer(layer, false);
        // The layer itself can still be read, since DestroyLayer lists it for disposal and
        // DisposeObjects releases it later. If it ruled out matching, listeners now learn that the
        // tile in its cell is free.
        if (!layer->Layer()->IsTileMatchAllowed() && cell && cell->Tile()) {
            Events().FireWithParameter(EventType::TileReleased, cell->Tile());
        }
    }
    Report().EndAction();
}

std::int64_t GridControl::ScoreFor(const GridObjectInstance& instance, const GridObject& definition, bool giveScore) {
    return giveScore ? m_gamelogic.ScoreControl().AddCollectScore(instance, definition) : 0;
}

std::int64_t GridControl::TotalScore() const {
    return m_gamelogic.ScoreControl().TotalScore();
}

void GridControl::DamageWallsAroundCell(Cell* cell, const BoosterInstanceMetaData* damageSource,
                                        MatchDirection direction) {
    std::vector<LayerInstance*> walls;
    FindWallsNextToCell(cell, walls);
    for (LayerInstance* wall : walls) {
        if (!Walls::FilterDamage(cell, wall, damageSource, direction, *this)) continue;
        if (damageSource) wall->OnHitByBooster(m_gamelogic, *damageSource);
        // Without a source booster the damage carries the source id -1.
        DamageWall(wall, cell, damageSource ? damageSource->parentId : -1);
    }
}

void GridControl::DamageWall(LayerInstance* wall, Cell* damageOrigin, int damageSourceId) {
    // The source is reported as a closed action of its own, ahead of the LayerDamaged report it
    // belongs to.
    Report().SetDamageSource(wall->Id(), damageOrigin->Position());
    Report().EndAction();
    DamageLayer(wall, true, damageSourceId);
}

// A cell hosts its left and bottom walls; the other two belong to its neighbours.
bool GridControl::FindWallsNextToCell(const Cell* cell, std::vector<LayerInstance*>& walls) const {
    // Walls are layers, and most cells have none.
    const auto hasLayers = [](const Cell* neighbor) { return neighbor && neighbor->HasAnyLayer(); };
    // The vector may already hold walls from earlier calls, so the result compares sizes: 2 walls
    // before and 3 after gives true, 2 and 2 gives false.
    const std::size_t known = walls.size();
    if (cell->HasAnyLayer()) cell->GetWalls(walls, true, true);
    // The flags select the bottom and the left wall, in that order. For cell (3, 4) this takes the
    // bottom wall of (3, 5), and the next step takes the left wall of (4, 4).
    if (const Cell* above = m_grid->Get(cell->X(), cell->Y() + 1); hasLayers(above))
        above->GetWalls(walls, true, false);
    if (const Cell* right = m_grid->Get(cell->X() + 1, cell->Y()); hasLayers(right))
        right->GetWalls(walls, false, true);
    return walls.size() > known;
}

void GridControl::FindBreakableNeighbors(Cell* cell, std::vector<TileInstance*>& tiles,
                                         std::vector<LayerInstance*>& layers, MatchGroup matchedGroup) const {
    FindBreakableNeighbors(cell, tiles, matchedGroup, true, nullptr);
    m_grid->FindBreakableNeighborLayers(cell, layers, DamageType::Match);
}

void GridControl::FindBreakableNeighbors(Cell* cell, std::vector<TileInstance*>& tiles, MatchGroup matchedGroup,
                                         bool allowNonBlockers, std::vector<TileInstance*>* hitTiles) const {
    m_grid->FindBreakableNeighbors(m_gamelogic, cell, tiles, matchedGroup, allowNonBlockers, m_yMin, m_yMax, hitTiles);
}

LayerInstance* GridControl::FindBreakableLayerInTile(TileInstance* tile,
                                                     const std::vector<LayerInstance*>* damagedLayers,
                                                     DamageType damageType) const {
    Cell* cell = tile->Cell();
    if (!cell || !cell->HasLayer()) return nullptr;
    // Either the tile lets damage through, or a layer above the tile absorbs the hit before the
    // tile can stop it.
    const bool reachesLayer = CanDamageLayerThroughTile(tile) || cell->HasHitAbsorbingLayerAboveTile();
    return reachesLayer ? FindBreakableLayerInCell(cell, damagedLayers, damageType) : nullptr;
}

LayerInstance* GridControl::FindBreakableLayerInCell(Cell* cell, const std::vector<LayerInstance*>* damagedLayers,
                                                     DamageType damageType) const {
    // A named empty vector makes both branches of the conditional below lvalues, so damagedLayers
    // is passed on without being copied.
    static const std::vector<LayerInstance*> NO_LAYERS;
    // Just this one layer is tested; if it does not break, the search does not go on to another.
    LayerInstance* layer = cell->NextHitReceivingLayer();
    const bool breaks =
        layer && Grid::PassBreakableLayerHeuristic(layer, cell, damagedLayers ? *damagedLayers : NO_LAYERS, damageType);
    return breaks ? layer : nullptr;
}

bool GridControl::CanDamageLayerThroughTile(const TileInstance* tile) {
    // With no tile, nothing stands between the hit and the layer.
    return !tile || (!tile->PreventsLayerDamage() && !tile->IsBoosterBlocker());
}

void GridControl::MakeTemporarilyIndestructible(GridObjectInstance* object) {
    object->temporarilyIndestructible = true;
    // The list is what lets ClearTemporarilyIndestructible undo the flag. Queueing a booster sets
    // the same flag without adding an entry here.
    m_temporarilyInvulnerable.push_back(object);
}

void GridControl::ClearTemporarilyIndestructible() {
    for (GridObjectInstance* object : m_temporarilyInvulnerable) object->temporarilyIndestructible = false;
    m_temporarilyInvulnerable.clear();
}

void GridControl::ContributeHit(GridObjectInstance* instance) {
    if (m_moveStats.hitContributedTowardsGoal || !m_gamelogic.CollectsStatistics() || !instance || !instance->Cell())
        return;
    // Once true, the flag ends the test above early, so one contributing hit is enough and later
    // hits cannot reset it.
    m_moveStats.hitContributedTowardsGoal = MoveContribution::EvaluateHitContribution(instance, m_gamelogic);
}

}  // namespace quillby::rules
