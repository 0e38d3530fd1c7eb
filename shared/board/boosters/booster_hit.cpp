/*
 * Turns a booster's strike on one cell into its effects on the board, with a BoosterHitMetaData
 * passed from step to step. ResolveHit fills it from the cell, ApplyHitFilters blanks what the
 * caller's lists already hold, and ApplyDamage acts on the fields that are still set. Cells and
 * tiles enter those lists in the filter, but layers enter theirs when they are damaged, so one
 * effect has to finish each cell before it resolves the next.
 */
#include "shared/board/boosters/booster_hit.h"

#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

bool IsProtected(const TileInstance* tile) {
    return tile->isSpawning || tile->temporarilyIndestructible;
}

// The owner of the cell's tile, unless a layer or the tile's nature keeps hits away from it.
TileInstance* ReachableTile(GridControl& gridControl, const Cell* cell) {
    return cell && cell->CanHitTileDirectly() ? gridControl.ResolveTile(cell->Tile()) : nullptr;
}

BoosterComponent* BoosterToSetOff(const TileInstance* tile, const BoosterInstanceMetaData& booster) {
    // The booster's own tile is ruled out here, so it falls through to plain damage in ResolveHit
    // instead of setting itself off again.
    if (!tile || !tile->IsBooster() || IsProtected(tile) || tile->Id() == booster.parentId) return nullptr;
    BoosterComponent* other = tile->GetBoosterComponent();
    return other && other->CanBeActivatedByBooster() ? other : nullptr;
}

std::optional<CarpetSpread> ResolveCarpet(const BoosterInstanceMetaData& booster, Cell* cell,
                                          std::span<const CarpetSpread> carpetSpreadCells) {
    // A booster that carries a carpet spreads its own; otherwise the type comes from the cell and
    // the spread cells that the caller passes.
    const LayerType type =
        booster.spreadsCarpet ? booster.spreadsCarpetType : Carpet::GetCarpetSpreadPrecedence(cell, carpetSpreadCells);
    if (type == LayerType::None) return std::nullopt;
    const bool comesFromAbove = booster.type == BoosterType::Lightning || booster.type == BoosterType::Butterfly;
    // For lightning and butterfly the carpet starts at the struck cell itself, for the rest at the
    // origin kept in the snapshot.
    return CarpetSpread{cell, type, comesFromAbove ? cell->Position() : booster.spreadCarpetOrigin};
}

std::vector<Cell*> CellsReaching(GridControl& gridControl, const TileInstance* tile) {
    std::vector<Cell*> cells;
    for (int x = tile->X(); x < tile->X() + tile->Width(); ++x) {
        // Rows run downwards from the tile's own: a 2x2 tile at (3, 5) covers columns 3 and 4 and
        // rows 5 and 4. Cells where a layer keeps hits off the tile are left out.
        for (int y = tile->Y(); y > tile->Y() - tile->Height(); --y) {
            Cell* cell = gridControl.Grid().Get(x, y);
            if (ReachableTile(gridControl, cell) == tile) cells.push_back(cell);
        }
    }
    return cells;
}

}  // namespace

void DamagedObjects::Clear() {
    cells.clear();
    tiles.clear();
    layers.clear();
    // Room for a blast of a few rows at once, which would otherwise grow the lists a step at a time.
    cells.reserve(TYPICAL_HITS);
    tiles.reserve(TYPICAL_HITS);
}

BoosterHitMetaData Damage::Booster::ResolveHit(GridControl& gridControl, const BoosterInstanceMetaData& booster,
                                               Cell* cell, std::span<const CarpetSpread> carpetSpreadCells,
                                               const std::vector<LayerInstance*>* damagedLayers) {
    BoosterHitMetaData hit;
    hit.hitCell = cell;
    TileInstance* tile = ReachableTile(gridControl, cell);
    bool blocksCarpetSpread = false;

    // Setting off comes before damage: a booster that is triggered keeps damageTile null, so this
    // hit doesn't also damage it.
    hit.triggerOtherBooster = BoosterToSetOff(tile, booster);
    if (hit.triggerOtherBooster) {
        hit.hitTile = tile;
    } else if (cell->Tile()) {
        if (tile && !IsProtected(tile)) hit.damageTile = tile;
        // A protected or unreachable tile can still count as hit while damageTile stays null.
        // Where the referenced instance is what gets hit, the owner is recorded, so a second cell
        // of the same owner is recognised.
        hit.hitTile = cell->Tile()->Tile()->AlwaysHitReferencedInstance() ? hit.damageTile : cell->Tile();
        blocksCarpetSpread = tile && BoosterChainResolver::PreventsCarpetSpread(tile);
    }

    if (cell->HasLayer() && GridControl::CanDamageLayerThroughTile(tile)) {
        // Layers already damaged are passed to the search because ApplyHitFilters doesn't look at
        // layers.
        hit.hitLayer = tile ? gridControl.FindBreakableLayerInTile(tile, damagedLayers, DamageType::Booster)
                            : gridControl.FindBreakableLayerInCell(cell, damagedLayers, DamageType::Booster);
    }
    if (!hit.hitLayer && !blocksCarpetSpread) hit.spreadCarpet = ResolveCarpet(booster, cell, carpetSpreadCells);

    // The last hit point of a tile larger than one cell is about to go. Its cells are noted so
    // that the filter can mark them as hit, and the same effect doesn't go on to strike what lay
    // under the tile. With two hit points left the list stays empty.
    if (hit.damageTile && tile->HitPoints() == 1 && (tile->Width() > 1 || tile->Height() > 1)) {
        hit.overlapCellsUnderTile = CellsReaching(gridControl, tile);
    }
    return hit;
}

void Damage::Booster::ApplyHitFilters(BoosterHitMetaData& hit, std::vector<Cell*>* damagedCells,
                                      std::vector<TileInstance*>* damagedTiles) {
    if (damagedCells) {
        if (Contains(*damagedCells, hit.hitCell)) {
            // Clearing the whole hit also clears hitCell, which keeps ApplyDamage from damaging
            // the walls a second time.
            hit = {};
            return;
        }
        damagedCells->push_back(hit.hitCell);
        damagedCells->insert(damagedCells->end(), hit.overlapCellsUnderTile.begin(), hit.overlapCellsUnderTile.end());
    }
    // A null list switches its filter off.
    if (!damagedTiles || !hit.hitTile) return;
    if (Contains(*damagedTiles, hit.hitTile)) {
        // Only the tile's part is dropped. The cell is new, so its layer, walls and carpet are
        // still dealt with.
        hit.triggerOtherBooster = nullptr;
        hit.damageTile = nullptr;
        hit.hitTile = nullptr;
    } else {
        damagedTiles->push_back(hit.hitTile);
    }
}

void Damage::Booster::ApplyDamage(Gamelogic& gamelogic, const BoosterInstanceMetaData& booster,
                                  const BoosterHitMetaData& hit, bool chainBoosters,
                                  BoosterActivationDirection direction, std::vector<LayerInstance*>* damagedLayers) {
    GridControl& gridControl = gamelogic.GridControl();
    if (BoosterComponent* other = hit.triggerOtherBooster) {
        // The booster learns how it was set off before it is handed to the resolver or to the
        // queue.
        other->ActivatedByBooster(gamelogic, direction);
        if (chainBoosters) {
            gridControl.BoosterChainResolver().TriggerBooster(other);
        } else {
            gridControl.QueueBooster(other);
        }
    }
    if (hit.damageTile) {
        hit.damageTile->OnHitByBooster(gamelogic, booster);
        gridControl.DamageTile(hit.damageTile, true, booster.parentId);
    }
    if (hit.hitCell) gridControl.DamageWallsAroundCell(hit.hitCell, &booster, MatchDirection::AnyDirection);
    if (hit.hitLayer) {
        hit.hitLayer->OnHitByBooster(gamelogic, booster);
        gridControl.DamageLayer(hit.hitLayer, true, booster.parentId);
        // Recorded after the damage, for the next ResolveHit of the same effect to read.
        if (damagedLayers) damagedLayers->push_back(hit.hitLayer);
    }
    if (hit.spreadCarpet) gridControl.SpreadCarpet(*hit.spreadCarpet);
}

}  // namespace quillby::rules
