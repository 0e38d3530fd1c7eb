/*
 * Runs the phone's cord: hits on linked pieces bank charges with the owner, and Shrink spends them
 * to bring the end piece one cell closer. ClearTheWay uses up charges through HitCell until the
 * cell ahead can be entered, so one step may cost several. On arrival the phone is destroyed and a
 * butterfly is launched from its cell. The path index counts down to -1, which means that no cord
 * is left.
 */
#include "shared/board/elements/paths/detonator_phone_shrinking_tile_path_component.h"

#include "shared/board/boosters/booster_butterfly_component.h"
#include "shared/board/elements/element_support.h"
#include "shared/board/features/walls.h"
#include "shared/board/grid.h"
#include "shared/board/tile_instance.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void DetonatorPhoneShrinkingTilePathComponent::SetInstanceConfig(const CoreConfiguration&,
                                                                 const PrimitiveHashtable& config) {
    // Without this key the plane count stays at 1 and no config is kept to report.
    if (!config.Has("planes")) return;
    m_planes = config.GetInt("planes");
    m_config = config;
}

void DetonatorPhoneShrinkingTilePathComponent::OnCreated(Gamelogic* gamelogic) {
    ShrinkingTilePathComponent::OnCreated(gamelogic);
    if (gamelogic) ReportConfigOnce(*gamelogic, Parent()->Id(), m_config);
}

void DetonatorPhoneShrinkingTilePathComponent::OnDamaged(Gamelogic& gamelogic, int) {
    // A hit on a linked piece charges the owner. The phone itself has no owner: a hit on it does
    // nothing while cord remains and sets it off after that.
    if (Owner()) {
        Owner()->ReceiveHit(gamelogic);
    } else if (m_pathIndex < 0) {
        Detonate(gamelogic);
    }
}

std::span<const Point> DetonatorPhoneShrinkingTilePathComponent::InitPathTiles(Gamelogic& gamelogic) {
    LinkPathTiles(gamelogic);
    // Stays set until the end piece arrives; Shrink lifts it just before Detonate.
    Parent()->temporarilyIndestructible = true;
    return m_path;
}

bool DetonatorPhoneShrinkingTilePathComponent::Shrink(Gamelogic& gamelogic) {
    if (m_charge < 1) return false;
    if (m_pathIndex < 0) {
        Detonate(gamelogic);
        return false;
    }
    TileInstance* endPiece = TileAt(gamelogic, m_path[m_pathIndex]);
    Cell* ahead = CellAhead(gamelogic);
    if (!endPiece || !ClearTheWay(gamelogic, endPiece, ahead)) {
        // ClearTheWay may have spent charges without a move, so the new count is reported here;
        // after a move BeginShrink does it.
        ReportCharge(gamelogic);
        return false;
    }

    BeginShrink(gamelogic, endPiece, ahead);
    const bool hasArrived = m_pathIndex < 0;
    if (hasArrived) {
        // The owner is not destroyed here, because Detonate still needs its cell and tile.
        TargetReached(gamelogic, endPiece, false);
        Parent()->temporarilyIndestructible = false;
    } else {
        MoveEndPiece(gamelogic, endPiece, ahead);
    }
    gamelogic.GridActionHandler().EndAction();
    if (hasArrived) Detonate(gamelogic);
    return true;
}

TileInstance* DetonatorPhoneShrinkingTilePathComponent::GetEndPieceForDamage(Gamelogic& gamelogic) const {
    // From index 2 the end piece needs 3 moves, so 3 charges give null and 2 still give the piece.
    // An index of -1 also gives null, which keeps it out of the array lookup.
    return m_isPathTile || m_pathIndex < m_charge ? nullptr : TileAt(gamelogic, m_path[m_pathIndex]);
}

// Spends charges until the end piece can move on. The phone's own cell needs no clearing. A hit that gives its charge
// back and leaves the cell as it was, as on a piece of this phone that a belt or a flip has carried ahead of the end,
// would be made again without end: the phone keeps the charge and waits.
bool DetonatorPhoneShrinkingTilePathComponent::ClearTheWay(Gamelogic& gamelogic, TileInstance* endPiece, Cell* ahead) {
    while (m_charge > 0) {
        const int charge = m_charge--;
        const TileInstance* tile = ahead->Tile();
        const int hitPoints = tile ? tile->HitPoints() : 0;
        if (m_pathIndex == 0 || HitCell(gamelogic, endPiece, ahead)) return true;
        // For example, 2 charges drop to 1, the hit puts 1 back, and with the same tile and hit
        // points the loop ends.
        if (m_charge >= charge && ahead->Tile() == tile && tile && tile->HitPoints() == hitPoints) return false;
    }
    return false;
}

// True when the end piece may enter the cell. What the player must bring somewhere is passed, not destroyed.
bool DetonatorPhoneShrinkingTilePathComponent::HitCell(Gamelogic& gamelogic, TileInstance* endPiece, Cell* cell) {
    GridControl& gridControl = gamelogic.GridControl();
    if (LayerInstance* wall = Walls::GetWallBetween(endPiece->Cell(), cell)) {
        gridControl.DamageWall(wall, endPiece->Cell(), Parent()->Id());
        // Even if the wall broke, the next charge has to look at the cell again.
        return false;
    }

    const TileType type = cell->Tile() ? cell->Tile()->Type() : TileType::None;
    const bool isHittable = HasLiveTileToHit(cell);
    if (isHittable ? type == TileType::ElevatingBalloon
                   : type == TileType::DetectableSuitcase || type == TileType::RescueItem) {
        SwapTile(gamelogic, endPiece, cell);
        return true;
    }
    if (isHittable) {
        gridControl.DamageTile(cell->Tile(), true, Parent()->Id());
        // The tile is read again, since the damage may have taken it off the cell. If it is gone,
        // the same charge pays for the move.
        return !cell->Tile() || cell->Tile()->IsDestroyed();
    }
    if (!cell->HasHitAbsorbingLayerAboveTile() && !cell->HasHitConsumingLayer()) return true;
    DamageNextLayer(gridControl, cell, Parent()->Id());
    return false;
}

// The end piece's own move is reported as the shrink.
void DetonatorPhoneShrinkingTilePathComponent::SwapTile(Gamelogic& gamelogic, TileInstance* endPiece, Cell* cell) {
    TileInstance* pushedBack = cell->Tile();
    // Afterwards the end piece already stands in the cell, so MoveEndPiece finds nothing to do.
    endPiece->Swap(cell, true);
    gamelogic.GridActionHandler().TilesSwapped(pushedBack->Id(), pushedBack->Position(), -1, -1, cell->Position(),
                                               false);
    gamelogic.GridActionHandler().EndAction();
    gamelogic.GridControl().CheckEdgeCrossing(pushedBack, cell, pushedBack->Cell(), true);
}

void DetonatorPhoneShrinkingTilePathComponent::Detonate(Gamelogic& gamelogic) {
    m_charge = 0;
    // Read before the tile is destroyed, because the butterfly starts from this cell.
    Cell* cell = Parent()->Cell();
    gamelogic.GridControl().DestroyTile(ParentTile(), true);
    VacateCell(gamelogic.GridControl(), cell);
    BoosterButterflyComponent* butterfly =
        BoosterButterflyComponent::Launch(gamelogic.GridControl(), cell, TileType::BoosterButterfly);
    butterfly->ignoreButterflyMultiplier = true;
    butterfly->SetOverrideTargetCount(m_planes);
}

}  // namespace quillby::rules
