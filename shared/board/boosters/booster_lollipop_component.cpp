/*
 * Hits the cells that the lightning search finds for the lollipop's groups, mostly one layer at a
 * time. The inherited search and combination code runs first or last around small changes to
 * m_groups and m_noEffect, and HitCells then splits the cells between direct layer damage and a
 * batch for the chain resolver.
 */
#include "shared/board/boosters/booster_lollipop_component.h"

#include "shared/board/boosters/booster_chain_resolver.h"
#include "shared/board/elements/element_support.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void BoosterLollipopComponent::GetAffectedObjects(Gamelogic& gamelogic, AffectedObjects& affected) {
    // A missing group, or None among the groups, means no usable colour, so the whole list gives
    // way to the group of its own tile.
    if (m_groups.empty() || Contains(m_groups, MatchGroup::None)) m_groups = {ParentTile()->Group()};
    BoosterLightningComponent::GetAffectedObjects(gamelogic, affected);
    std::erase_if(affected.cells,
                  [](const Cell* cell) { return cell->Tile() && cell->Tile()->Type() == TileType::BoosterLollipop; });
}

void BoosterLollipopComponent::Combined(Gamelogic& gamelogic, BoosterComponent* other, bool isSelected) {
    BoosterLightningComponent::Combined(gamelogic, other, isSelected);
    if (!gamelogic.StaticConfiguration().useBoosterCombos) return;
    // When two lollipops are combined, the one that was not selected does nothing, so the effect
    // is not doubled.
    m_noEffect = m_replacementBooster == BoosterType::Lollipop && !isSelected;
    if (m_replacementBooster != BoosterType::Lollipop && m_replacementBooster != BoosterType::Lightning) {
        m_groups.push_back(other->Parent()->AsTile()->Group());
    }
}

void BoosterLollipopComponent::HitCells(BoosterChainResolver& chainResolver, AffectedObjects& affected, MatchGroup) {
    Gamelogic& gamelogic = chainResolver.Gamelogic();
    std::vector<Cell*> blockers;
    for (Cell* cell : affected.cells) {
        // Tiles without a group wait for the ordinary damage below. A cell with no tile at all
        // still takes the layer hit.
        if (cell->Tile() && cell->Tile()->Group() == MatchGroup::None) {
            blockers.push_back(cell);
            continue;
        }
        gamelogic.GridActionHandler().BoosterHit(Id(), BoosterType::Lollipop, cell->Position(), true);
        DamageNextLayer(gamelogic.GridControl(), cell, Id());
        gamelogic.GridActionHandler().EndAction();
    }
    chainResolver.DamageCells(*this, blockers, {.neighbors = &affected.neighbors, .chainBoosters = false});
}

MatchGroup BoosterLollipopComponent::SpawnedBoosterGroup() const {
    return ParentTile()->Group();
}

}  // namespace quillby::rules
