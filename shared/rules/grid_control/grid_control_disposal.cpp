/*
 * Takes destroyed and replaced objects off the board in two stages. Destroying or replacing an
 * object scores or reports it and puts it in m_disposedObjects; DisposeObjects later hands it to
 * the factory for release. Objects with DelayedCollect first wait in separate lists, which
 * DisposeObjects works off before releasing anything. Further parts of large objects are removed
 * as soon as their owner is listed.
 */
#include <algorithm>

#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/boosters/booster_component.h"
#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

bool IsReleased(const GridObjectInstance* object) {
    // Released objects are recognised by a negative id, so the lists can still be checked after
    // the factory has disposed of their entries.
    return object->Id() < 0;
}

}  // namespace

void GridControl::DestroyTile(TileInstance* tile, bool giveScore, bool destroyDelayedCollect) {
    if (tile->temporarilyIndestructible || IsTileDisposed(tile)) return;
    if (tile->Tile()->DelayedCollect() && !destroyDelayedCollect) {
        // Waits until DestroyDelayedObjects calls again with destroyDelayedCollect set. If a tile
        // is listed twice, the second call finds it disposed and returns.
        m_tilesToDestroyBeforeDispose.push_back({tile, giveScore});
        return;
    }
    // A booster is collected by the chain, once it has fired.
    BoosterComponent* booster = tile->GetBoosterComponent();
    if (booster && !booster->DestroyedByCombination()) return QueueBooster(booster);

    const std::int64_t score = ScoreFor(*tile, *tile->Tile(), giveScore);
    Report().TileCollected(tile->Id(), score, TotalScore());
    tile->OnCollect(m_gamelogic);
    Events().FireWithParameter(EventType::TileCollected, tile);
    AddToDisposedTiles(tile);
    Report().EndAction();
}

void GridControl::DestroyLayer(LayerInstance* layer, bool giveScore, bool destroyDelayed) {
    if (IsLayerDisposed(layer)) return;
    const bool isDelayed = layer->Layer()->DelayedCollect();
    // A delayed layer comes through here twice. The first call scores and reports it, then puts it
    // on the waiting list; the second, with destroyDelayed set, skips that and goes on to the
    // event and the disposal. A layer without delay does all of this in one call.
    if (!isDelayed || !destroyDelayed) NotifyLayerCollected(layer, giveScore);
    if (isDelayed && !destroyDelayed) {
        m_layersToDestroyBeforeDispose.push_back({layer, giveScore});
        return;
    }
    Events().FireWithParameter(EventType::LayerCollected, layer);
    AddToDisposedLayers(layer);
}

void GridControl::NotifyLayerCollected(LayerInstance* layer, bool giveScore) {
    const std::int64_t score = ScoreFor(*layer, *layer->Layer(), giveScore);
    Report().LayerCollected(layer->Id(), score, TotalScore());
    Report().EndAction();
}

void GridControl::ReplaceTile(Cell* cell) {
    if (cell->Tile()) ReplaceTile(cell->Tile());
}

// A replaced tile goes without its components' last acts: a frame releases nothing, a treasure pays nothing.
void GridControl::ReplaceTile(TileInstance* tile) {
    Report().TileReplaced(tile->Id());
    tile->GiveMetaCollectibles(m_gamelogic);
    tile->OnReplaced(m_gamelogic);
    Report().EndAction();
    for (GameComponent* component : tile->Components()) component->Silence(m_gamelogic);
    // Has to precede RemoveComponents, while the booster can still be looked up; otherwise a queue
    // could keep a pointer to a removed component.
    if (BoosterComponent* booster = tile->GetBoosterComponent()) RemoveBoosterFromQueues(booster);
    tile->RemoveComponents();
    AddToDisposedTiles(tile);
}

void GridControl::ReplaceLayers(Cell* cell, bool replaceIgnored) {
    // Loops over a copy, so that a replacement that changes the cell's layers cannot invalidate
    // the iteration.
    for (LayerInstance* layer : std::vector(cell->Layers())) {
        if (replaceIgnored || !layer->Layer()->IsIgnored()) ReplaceLayer(layer);
    }
}

void GridControl::ReplaceLayer(LayerInstance* layer) {
    Report().LayerReplaced(layer->Id());
    layer->OnReplaced(m_gamelogic);
    Report().EndAction();
    AddToDisposedLayers(layer);
}

bool GridControl::IsTileDisposed(const TileInstance* tile) const {
    return IsReleased(tile) || tile->isDisposalPending;
}

bool GridControl::IsLayerDisposed(const LayerInstance* layer) const {
    // Pending tiles carry a flag, whereas pending layers are searched for in the list.
    return IsReleased(layer) || Contains(m_disposedObjects.layers, layer);
}

void GridControl::AddToDisposedTiles(TileInstance* tile) {
    if (IsTileDisposed(tile)) return;
    BoosterComponent* booster = tile->GetBoosterComponent();
    DebugUtil::AssertTrue(!booster || !m_boosterChainResolver->IsActiveBooster(booster),
                          "Disposing an active booster: {}", tile->Id());
    tile->OnBeforeDispose(&m_gamelogic);
    m_disposedObjects.tiles.push_back(tile);
    tile->isDisposalPending = true;
    // Taken off both lists so that later passes over them do not touch a tile that has been
    // released.
    Remove(m_temporarilyInvulnerable, tile);
    Remove(m_tileTriggerQueue, tile);
    DisposeReferenceTiles(tile);
}

void GridControl::DisposeReferenceTiles(const TileInstance* owner) {
    if (owner->Width() == 1 && owner->Height() == 1) return;  // Most tiles have no further parts.
    for (const Cell* cell : GetFurtherFootprintCells(owner)) {
        TileInstance* part = cell->Tile();
        // A further cell may hold an unrelated tile. For a 2x2 owner with id 7, parts whose
        // Reference() is 7 go and any other tile stays.
        if (!part || part->Reference() != owner->Id()) continue;
        Report().GridObjectDisposed(part->Id());
        part->OnBeforeDispose(&m_gamelogic);
        // Parts leave the grid at once, while their owner waits for DisposeObjects.
        part->RemoveFromGrid();
        m_grid->TileDestroyed(part);
        Report().EndAction();
    }
}

void GridControl::AddToDisposedLayers(LayerInstance* layer) {
    if (IsLayerDisposed(layer)) return;
    layer->OnBeforeDispose(&m_gamelogic);
    m_disposedObjects.layers.push_back(layer);
    DisposeReferenceLayers(layer);
}

void GridControl::DisposeReferenceLayers(const LayerInstance* owner) {
    for (const Cell* cell : GetFurtherFootprintCells(owner)) {
        // Runs backwards because disposing a part can shorten the list: removing index 2 leaves 1
        // and 0 in place. An empty list starts at -1 and skips the loop.
        for (int index = Count(cell->Layers()) - 1; index >= 0; --index) {
            LayerInstance* part = cell->Layers()[index];
            if (part->Reference() != owner->Id()) continue;
            part->OnBeforeDispose(&m_gamelogic);
            m_tileFactory->DisposeLayer(part, false);
        }
    }
}

// Each list is walked by index, because destroying or releasing one object can add another to it.
void GridControl::DestroyDelayedObjects() {
    for (int index = 0; index < Count(m_tilesToDestroyBeforeDispose); ++index) {
        // Copies the entry, since DestroyTile may append to the vector and reallocate it.
        const auto [tile, giveScore] = m_tilesToDestroyBeforeDispose[index];
        DestroyTile(tile, giveScore, true);
    }
    // Cleared before the layers are handled, so a tile deferred during the layer loop stays listed
    // for the next DisposeObjects.
    m_tilesToDestroyBeforeDispose.clear();
    for (int index = 0; index < Count(m_layersToDestroyBeforeDispose); ++index) {
        const auto [layer, giveScore] = m_layersToDestroyBeforeDispose[index];
        DestroyLayer(layer, giveScore, true);
    }
    m_layersToDestroyBeforeDispose.clear();
}

void GridControl::DisposeObjects() {
    DestroyDelayedObjects();
    Report().GroupActions();
    auto& [tiles, layers] = m_disposedObjects;
    for (int index = 0; index < Count(tiles); ++index) {
        // A tile with a queued booster is held back, because the queue still reaches the tile
        // through Parent().
        if (!IsReleased(tiles[index]) && !HasQueuedBooster(tiles[index])) m_tileFactory->DisposeTile(tiles[index]);
    }
    // Drops what has been released and keeps the tiles held back above for the next call. Layers
    // have no such exception, so their list is emptied completely.
    std::erase_if(tiles, IsReleased);
    for (int index = 0; index < Count(layers); ++index) {
        if (!IsReleased(layers[index])) m_tileFactory->DisposeLayer(layers[index]);
    }
    layers.clear();
    Report().EndAction();
}

bool GridControl::HasQueuedBooster(const TileInstance* tile) const {
    const auto belongsToTile = [tile](const BoosterComponent* booster) { return booster->Parent() == tile; };
    return std::ranges::any_of(m_boosterTriggerQueue, belongsToTile) ||
           std::ranges::any_of(m_postCascadeBoosterTriggerQueue, belongsToTile);
}

}  // namespace quillby::rules
