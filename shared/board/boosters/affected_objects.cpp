/*
 * Gathers, cell by cell, the tiles, layers and neighbours that a hit would reach. Small hash
 * filters spare most searches for duplicates, while the lists themselves have the final word.
 */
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
    // A set bit may belong to another object with the same hash, so only the search proves a
    // duplicate; a clear bit proves there is none.
    if (!m_cellsSeen.MayHold(cell) || !Contains(cells, cell)) {
        cells.push_back(cell);
        m_cellsSeen.Add(cell);
    }

    bool tileTakesHit = false;
    if (TileInstance* tile = cell->Tile(); tile && tile != source) {
        const TileInstance* owner = gridControl.ResolveTile(tile);
        // Breakability is asked of the owner that the tile resolves to, while the list gets the
        // tile itself.
        tileTakesHit = owner && owner->IsBreakable();
        // A tile whose owner is spoken for is not listed again, yet it still counts as taking the
        // hit and so shields the layers of its cell.
        const bool isSpokenFor = options.hitTiles && Contains(*options.hitTiles, owner);
        if (!isSpokenFor && (!m_tilesSeen.MayHold(tile) || !Contains(tiles, tile))) {
            tiles.push_back(tile);
            m_tilesSeen.Add(tile);
        }
    }
    // A layer is reached only where no breakable tile takes the hit first; the booster's own tile
    // does not count as one.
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
    // The filters may be reset only together with the lists: a clear bit for an object still
    // listed would let it in twice.
    m_cellsSeen = {};
    m_tilesSeen = {};
}

// Objects lie at least 8 bytes apart; the multiplier spreads neighbours over the 256 bits.
std::size_t AffectedObjects::SeenFilter::BitOf(const void* object) {
    // The shift keeps the top 8 bits of the 64-bit product, a number from 0 to 255; 200, for
    // example, is bit 8 of word 3.
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(object) * 0x9E3779B97F4A7C15ull) >> 56);
}

}  // namespace quillby::rules
