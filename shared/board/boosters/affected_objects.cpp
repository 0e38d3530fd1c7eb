#include "shared/board/boosters/affected_objects.h"

#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void AffectedObjects::AddCell(Gamelogic& gamelogic, Cell* cell, const GridObjectInstance* source,
                              const Options& options) {
    if (!cell || !cell->Exists()) return;
    GridControl& gridControl = gamelogic.GridControl();
    if (!Contains(cells, cell)) cells.push_back(cell);

    bool tileTakesHit = false;
    if (TileInstance* tile = cell->Tile(); tile && tile != source) {
        const TileInstance* owner = gridControl.ResolveTile(tile);
        tileTakesHit = owner && owner->IsBreakable();
        const bool isSpokenFor = options.hitTiles && Contains(*options.hitTiles, owner);
        if (!isSpokenFor && !Contains(tiles, tile)) tiles.push_back(tile);
    }
    if (!tileTakesHit && cell->HasLayer()) {
        LayerInstance* layer = cell->NextHitReceivingLayer();
        const LayerInstance* owner = gridControl.ResolveLayer(layer);
        if (owner && !owner->GetComponent(ComponentType::Reveal) && !Contains(layers, owner)) layers.push_back(layer);
    }
    if (options.damageNeighbors) {
        gridControl.FindBreakableNeighbors(cell, neighbors, options.damageGroup, true, options.hitTiles);
        gridControl.Grid().FindBreakableNeighborLayers(cell, layers, DamageType::BoosterNeighbor);
    }
}

void AffectedObjects::AddCell(Gamelogic& gamelogic, Cell* cell, const GridObjectInstance* source) {
    AddCell(gamelogic, cell, source, Options());
}

void AffectedObjects::Clear() {
    tiles.clear();
    layers.clear();
    neighbors.clear();
    cells.clear();
}

}  // namespace quillby::rules
