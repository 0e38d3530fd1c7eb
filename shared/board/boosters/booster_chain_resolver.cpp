/*
 * Drives the running chain and delivers its hits. Add sorts boosters into the active queue or the
 * post-cascade queue; Activate steps the active ones until none are left, and FinishBooster
 * collects each one or queues it to fire again. During their steps boosters call back into
 * DamageCell, which may add more boosters to the same chain. Actions opened on the grid action
 * handler nest, so every opened one has to be closed on each path.
 */
#include "shared/board/boosters/booster_chain_resolver.h"

#include "shared/board/boosters/booster_hit.h"
#include "shared/board/grid.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"
#include "shared/rules/score_control.h"

namespace quillby::rules {

BoosterChainResolver::BoosterChainResolver(rules::Gamelogic& gamelogic)
    : m_gamelogic(gamelogic), m_yMax(gamelogic.GridControl().Grid().Height() - 1) {}

bool BoosterChainResolver::PreventsCarpetSpread(const TileInstance* tile) {
    if (!tile->PreventsLayerDamage()) return false;
    const bool breaksOpen = tile->Type() == TileType::Rope || tile->Type() == TileType::Chain;
    // A rope or chain on its last hit point breaks under the hit and lets the carpet through; with
    // 2 left it still holds it back.
    return !breaksOpen || tile->HitPoints() > 1;
}

void BoosterChainResolver::SetVerticalRange(int yMin, int yMax) {
    m_yMin = yMin;
    m_yMax = yMax;
}

void BoosterChainResolver::Add(BoosterComponent* booster, bool isPostCascade) {
    // A booster in the middle of its activation is not queued again, even when another one hits
    // it.
    if (booster->IsActivating()) return;
    DebugUtil::AssertTrue(booster->Parent(), "Booster parent is null");
    // EndActivation sets ActivatesAfterCascade while activations remain, so a repeating booster is
    // held back in a normal pass and joins the chain in a post-cascade one.
    if (isPostCascade == booster->ActivatesAfterCascade()) {
        // Taken out of the waiting queues first, or it could fire from there a second time.
        m_gamelogic.GridControl().RemoveBoosterFromQueues(booster);
        if (!IsActiveBooster(booster)) m_activeBoosters.Add(booster);
    } else {
        TriggerBoosterAfterCascade(booster);
    }
    booster->SetWillTrigger(true);
    m_gamelogic.EventManager().FireWithParameter(EventType::BoosterWillActivate, booster);
}

void BoosterChainResolver::TriggerBooster(BoosterComponent* booster) {
    if (!IsActiveBooster(booster)) Add(booster, false);
}

void BoosterChainResolver::TriggerBoosterAfterCascade(BoosterComponent* booster) {
    m_gamelogic.GridControl().QueuePostCascadeBooster(booster);
}

void BoosterChainResolver::Activate() {
    if (IsEmpty()) return;
    // Read before the loop, since the first booster may finish and leave the queue in the very
    // first step.
    const BoosterComponent* first = m_activeBoosters.First();
    m_gamelogic.GridActionHandler().BoosterChain(first->GetBoosterType(), first->GetCombination());
    // A booster's step may change the queue and set off a chain of its own, so each chain walks its own copy, from
    // lists kept for the next chains.
    std::vector<BoosterComponent*> activatables;
    if (!m_spareActivatables.empty()) {
        activatables = std::move(m_spareActivatables.back());
        m_spareActivatables.pop_back();
    }
    for (int step = 0; !IsEmpty(); ++step) {
        m_activeBoosters.Step(step);
        m_activeBoosters.CopyActivatables(activatables);
        // Boosters set off during this walk are not in the copy, so they take their first step in
        // a later round at the earliest.
        for (BoosterComponent* booster : activatables) StepBooster(booster, step);
    }
    m_spareActivatables.push_back(std::move(activatables));
    m_gamelogic.GridActionHandler().EndAction();
    // Reservations and group hits hold for one chain only; kept longer, they would shield cells
    // from the next chain's boosters.
    m_reservedButterflyTargets.clear();
    m_comboGroupedCells.clear();
}

void BoosterChainResolver::StepBooster(BoosterComponent* booster, int step) {
    GameEventManager& events = m_gamelogic.EventManager();
    m_gamelogic.GridActionHandler().BoosterStep(booster->Id(), step);
    // Has to come before StartActivation, which sets the triggered flag. The flag stays up until
    // Reset, so a repeat activation fires BoosterActivated again but not this event.
    if (!booster->IsTriggered()) events.FireWithParameter(EventType::BoosterTriggered, booster);
    if (!booster->IsActivating()) {
        booster->StartActivation(m_gamelogic);
        if (booster->Parent()->AsTile()) events.FireWithParameter(EventType::BoosterActivated, booster);
    }
    const bool hasFinished = booster->Step(*this);
    // Cleared after each booster's step, so that protection given during one step does not carry
    // over to the next booster.
    m_gamelogic.GridControl().ClearTemporarilyIndestructible();
    if (hasFinished) FinishBooster(booster);
    m_gamelogic.GridActionHandler().EndAction();
}

void BoosterChainResolver::FinishBooster(BoosterComponent* booster) {
    IGridActionHandler& handler = m_gamelogic.GridActionHandler();
    TileInstance* tile = booster->Parent()->AsTile();
    m_activeBoosters.Remove(booster);
    // A booster with activations left keeps its tile and waits for the cascade; otherwise the tile
    // is disposed of last, after the listeners have been told.
    if (booster->EndActivation()) {
        TriggerBoosterAfterCascade(booster);
        handler.BoosterWillActivateAgain(booster->Id());
        handler.EndAction();
    } else if (tile && booster->ShouldCollectAfterActivation()) {
        handler.TileCollected(tile->Id(), 0, m_gamelogic.ScoreControl().TotalScore());
        m_gamelogic.EventManager().FireWithParameter(EventType::TileCollected, tile);
        handler.EndAction();
        m_gamelogic.GridControl().AddToDisposedTiles(tile);
    }
}

BoosterChainResolver::CellHit BoosterChainResolver::DamageCell(const BoosterComponent& booster, Cell* cell,
                                                               const HitOptions& options) {
    if (!cell) return {};
    // Outside the legacy rules a group hits a cell once per chain, even when the hits come from
    // different boosters.
    if (!m_gamelogic.Legacy() && FilterByComboGroup(booster.ComboGroupId(), cell)) return {};
    // A cell that does not exist can still be hit as long as it has a layer.
    if (cell->Y() < m_yMin || cell->Y() > m_yMax || (!cell->Exists() && !cell->HasLayer())) return {};

    GridControl& gridControl = m_gamelogic.GridControl();
    const auto metaData = BoosterInstanceMetaData::From(booster);
    // Asked before any damage, because the hit may destroy the blocker. The booster's own tile
    // does not count as one.
    const bool blocksBooster = BoosterComponent::IsBoosterBlocker(gridControl, cell, metaData.parentId);
    m_gamelogic.GridActionHandler().BoosterHit(metaData.parentId, metaData.type, cell->Position(), true);

    BoosterHitMetaData hit =
        Damage::Booster::ResolveHit(gridControl, metaData, cell, options.carpetSpreads, options.damagedLayers);
    // The filters must run between resolving and applying: they drop what the caller's lists
    // already hold, so a tile over several cells is not damaged once per cell.
    Damage::Booster::ApplyHitFilters(hit, options.damagedCells, options.damagedTiles);
    Damage::Booster::ApplyDamage(m_gamelogic, metaData, hit, options.chainBoosters, options.direction,
                                 options.damagedLayers);
    if (options.neighbors) DamageNeighbors(cell, *options.neighbors, options.damageGroup, metaData.parentId);

    if (!options.leaveActionOpen) m_gamelogic.GridActionHandler().EndAction();
    return {.landed = true, .blocksBooster = blocksBooster};
}

void BoosterChainResolver::DamageCells(const BoosterComponent& booster, std::span<Cell* const> cells,
                                       HitOptions options) {
    // These lists live for one call and replace any the caller passed. A blast spread over several
    // steps, like the bomb's, has to keep its own and call DamageCell.
    DamagedObjects damaged;
    damaged.cells.reserve(cells.size());
    damaged.tiles.reserve(cells.size());
    options.damagedCells = &damaged.cells;
    options.damagedTiles = &damaged.tiles;
    options.damagedLayers = &damaged.layers;
    for (Cell* cell : cells) DamageCell(booster, cell, options);
}

// Notes the cell for the group, and answers whether the group has hit it before.
bool BoosterChainResolver::FilterByComboGroup(int comboGroupId, Cell* cell) {
    // Ids of zero or less mean no group; a bomb that no lightning spawned has -1.
    if (comboGroupId <= 0) return false;
    if (TileInstance* tile = cell->Tile(); tile && tile->Tile()->AlwaysHitReferencedInstance()) {
        // Such a tile is noted under its owner's cell, so hits on two of its cells count as the
        // same one. The damage itself still goes to the cell the caller passed.
        if (const TileInstance* owner = m_gamelogic.GridControl().ResolveTile(tile)) cell = owner->Cell();
    }
    std::vector<Cell*>& hitCells = m_comboGroupedCells[comboGroupId];
    if (Contains(hitCells, cell)) return true;
    hitCells.push_back(cell);
    return false;
}

void BoosterChainResolver::DamageNeighbors(const Cell* cell, std::vector<TileInstance*>& neighbors, MatchGroup group,
                                           int damageSourceId) {
    GridControl& gridControl = m_gamelogic.GridControl();
    for (const Point step : {Point{-1, 0}, Point{1, 0}, Point{0, 1}, Point{0, -1}}) {
        TileInstance* tile = gridControl.Grid().TileAt(cell->X() + step.x, cell->Y() + step.y);
        // Striking the tile off the shared list is what limits it to one hit: a neighbour between
        // two hit cells is damaged by the first only.
        if (tile && Remove(neighbors, tile)) gridControl.DamageTile(tile, true, group, damageSourceId);
    }
}

std::vector<Cell*>& BoosterChainResolver::GetReservedButterflyTargetCells(int triggerId) {
    // Creates an empty list on first use. References into the map stay valid while other ids are
    // added, until Activate clears it.
    return m_reservedButterflyTargets[triggerId];
}

}  // namespace quillby::rules
