/*
 * Holds the steps for reporting, clearing and damaging that elements have in common; they keep no
 * state and act through the grid control and the action handler passed in.
 */
#include "shared/board/elements/element_support.h"

#include "shared/board/tile_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void ReportConfigOnce(Gamelogic& gamelogic, int id, std::optional<PrimitiveHashtable>& config) {
    if (!config) return;
    gamelogic.GridActionHandler().SetConfig(id, *config);
    gamelogic.GridActionHandler().EndAction();
    // Emptying the caller's optional is what makes a second call do nothing.
    config.reset();
}

void ReportSwap(Gamelogic& gamelogic, const TileInstance* tile, const Cell* from) {
    // Read after the swap, so this is the tile that now stands in the old cell. If there is none,
    // both of its ids are reported as -1.
    const TileInstance* other = from->Tile();
    gamelogic.GridActionHandler().TilesSwapped(tile->Id(), tile->Position(), other ? other->Id() : -1,
                                               other ? other->PrevFramedId() : -1, from->Position(), false);
    gamelogic.GridActionHandler().EndAction();
}

void VacateCell(GridControl& gridControl, Cell* cell) {
    const TileInstance* tile = cell->Tile();
    if (!tile) return;
    if (BoosterComponent* booster = tile->GetBoosterComponent()) {
        gridControl.QueueBooster(booster);
    } else {
        gridControl.ReplaceTile(cell);
    }
}

TileInstance* DestroyAndReplaceTile(GridControl& gridControl, Cell* cell, TileType type, bool giveScore) {
    if (cell->Tile()) gridControl.DestroyTile(cell->Tile(), giveScore);
    // Looks at the cell afresh, since the destroyed tile may or may not have left it by now.
    VacateCell(gridControl, cell);
    TileInstance* tile = gridControl.CreateTile(cell, type);
    gridControl.TileCreated(tile, cell->Position());
    return tile;
}

void DamageNextLayer(GridControl& gridControl, const Cell* cell, int damageSourceId) {
    if (LayerInstance* layer = cell->NextHitReceivingLayer()) gridControl.DamageLayer(layer, true, damageSourceId);
}

bool HasLiveTileToHit(const Cell* cell) {
    // The order matters: the tile is dereferenced only once the cell has said that it can be hit
    // directly.
    return cell->CanHitTileDirectly() && !cell->Tile()->IsDestroyed();
}

}  // namespace quillby::rules
