/*
 * Shortens a path of tiles toward its owner, one cell per charge. Damage to a linked piece is
 * passed to the owner, which banks a charge and either shrinks at once or waits for
 * ShrinkingControl to call Shrink. Pieces find their owner through a link set by LinkPathTiles, so
 * hits on them before that do nothing. m_pathIndex marks the current end piece and falls to -1
 * when the end reaches the owner, which Shrink here then destroys.
 */
#include "shared/board/elements/paths/shrinking_tile_path_component.h"

#include "shared/board/boosters/booster_instance_meta_data.h"
#include "shared/board/elements/element_support.h"
#include "shared/board/elements/paths/shrinking_control.h"
#include "shared/board/grid.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

bool IsHose(TileType type) {
    return type == TileType::FireHose || type == TileType::LogShredder;
}

int IdOf(const TileInstance* tile) {
    return tile ? tile->Id() : -1;
}

}  // namespace

TileType ShrinkingTilePathComponent::ObjectiveForTargeting() const {
    // A linked piece takes its owner's objective alias if that is a hose type; otherwise its own
    // alias is used.
    if (Owner() && IsHose(Owner()->ParentTile()->Tile()->ObjectiveAlias()))
        return Owner()->ParentTile()->Tile()->ObjectiveAlias();
    return ParentTile()->Tile()->ObjectiveAlias();
}

void ShrinkingTilePathComponent::OnCreated(Gamelogic* gamelogic) {
    if (!gamelogic || !TakePath()) return;
    DebugUtil::AssertTrue(!m_path.empty() && ParentTile(), "Shrinking tile path is missing a path");
    m_instantShrink = !gamelogic->Legacy() && IsHose(ParentTile()->Type());
    // A path of 4 cells starts at index 3 and takes 4 shrinks to reach -1. Registration comes
    // last, because it hands this component to other code, which must find the index set.
    m_pathIndex = Count(m_path) - 1;
    gamelogic->GridControl().ShrinkingControl().ShrinkingTileCreated(this);
}

void ShrinkingTilePathComponent::OnDamaged(Gamelogic& gamelogic, int damageSourceId) {
    if (!m_isPathTile) {
        ReceiveHit(gamelogic);
    } else if (Owner()) {
        Owner()->OnDamaged(gamelogic, damageSourceId);
    }
}

// Under the legacy rules a blast counts twice.
void ShrinkingTilePathComponent::OnHitByBooster(Gamelogic& gamelogic, const BoosterInstanceMetaData& booster) {
    if (m_isPathTile) {
        if (Owner()) Owner()->OnHitByBooster(gamelogic, booster);
    } else if (gamelogic.Legacy() && (booster.type == BoosterType::LineCleaner || booster.type == BoosterType::Bomb)) {
        ReceiveHit(gamelogic);
    }
}

void ShrinkingTilePathComponent::OnBeforeDispose(Gamelogic* gamelogic) {
    if (gamelogic) Silence(*gamelogic);
}

void ShrinkingTilePathComponent::Silence(Gamelogic& gamelogic) {
    // Disposal may follow a direct call to Silence, and a component that took no path was never
    // registered, so removing an absent entry has to be harmless.
    gamelogic.GridControl().ShrinkingControl().ShrinkingTileDisposed(this);
}

std::span<const Point> ShrinkingTilePathComponent::InitPathTiles(Gamelogic& gamelogic) {
    for (TileInstance* tile : LinkPathTiles(gamelogic)) tile->SetReference(Parent()->Id());
    return m_path;
}

void ShrinkingTilePathComponent::GetValidTargetCells(Gamelogic& gamelogic, std::vector<Cell*>& result) {
    const ShrinkingTilePathComponent* owner = m_isPathTile ? Owner() : this;
    if (!owner) return;
    result.push_back(owner->Parent()->Cell());
    const Grid& grid = gamelogic.GridControl().Grid();
    // Cells past the index have been given up already: at index 1 of a 4-cell path, two path cells
    // join the owner's cell.
    for (int i = 0; i <= owner->m_pathIndex; ++i) {
        if (grid.Exists(owner->m_path[i])) result.push_back(grid.Get(owner->m_path[i]));
    }
}

bool ShrinkingTilePathComponent::Shrink(Gamelogic& gamelogic) {
    if (m_charge < 1 || m_pathIndex < 0) return false;
    // Both are looked up before BeginShrink lowers the index: at index 2 the end piece is in
    // m_path[2] and moves to m_path[1].
    TileInstance* endPiece = TileAt(gamelogic, m_path[m_pathIndex]);
    Cell* destination = CellAhead(gamelogic);
    // Spent before BeginShrink, which reports the remaining charge.
    --m_charge;
    BeginShrink(gamelogic, endPiece, destination);
    if (m_pathIndex < 0) {
        TargetReached(gamelogic, endPiece, true);
    } else {
        if (destination->Tile()) gamelogic.GridControl().DestroyTile(destination->Tile(), true);
        MoveEndPiece(gamelogic, endPiece, destination);
    }
    gamelogic.GridActionHandler().EndAction();
    return true;
}

void ShrinkingTilePathComponent::ReceiveHit(Gamelogic& gamelogic) {
    ++m_charge;
    if (m_instantShrink) {
        Shrink(gamelogic);
    } else {
        ReportCharge(gamelogic);
    }
}

ShrinkingTilePathComponent* ShrinkingTilePathComponent::Owner() const {
    // An owner that has lost its parent object counts as none.
    return m_parentShrinkingTilePath && m_parentShrinkingTilePath->Parent() ? m_parentShrinkingTilePath : nullptr;
}

std::vector<TileInstance*> ShrinkingTilePathComponent::LinkPathTiles(Gamelogic& gamelogic) {
    std::vector<TileInstance*> linked;
    for (const Point point : m_path) {
        TileInstance* tile = TileAt(gamelogic, point);
        auto* piece = tile ? tile->GetComponent<ShrinkingTilePathComponent>() : nullptr;
        // The type check keeps a path from claiming pieces of another kind that stand on its
        // cells.
        if (!piece || !piece->m_isPathTile || piece->GetComponentType() != GetComponentType()) continue;
        piece->m_parentShrinkingTilePath = this;
        linked.push_back(tile);
    }
    return linked;
}

Cell* ShrinkingTilePathComponent::CellAhead(Gamelogic& gamelogic) const {
    Cell* cell = m_pathIndex > 0 ? gamelogic.GridControl().Grid().Get(m_path[m_pathIndex - 1]) : Parent()->Cell();
    DebugUtil::AssertTrue(cell && cell->Exists(), "Invalid shrinking tile path cell");
    return cell;
}

void ShrinkingTilePathComponent::BeginShrink(Gamelogic& gamelogic, const TileInstance* endPiece,
                                             const Cell* destination) {
    // Lowered even without an end piece, so a missing tile does not stall the base Shrink.
    --m_pathIndex;
    // This opens an action that the caller must close with EndAction; ReportCharge closes only its
    // own.
    gamelogic.GridActionHandler().TilePathShrunk(Parent()->Id(), IdOf(endPiece), destination->X(), destination->Y());
    ReportCharge(gamelogic);
}

void ShrinkingTilePathComponent::MoveEndPiece(Gamelogic& gamelogic, TileInstance* endPiece, Cell* destination) {
    // After a swap the piece already stands in the destination, and vacating that cell would act
    // on the piece itself.
    if (!endPiece || endPiece->Cell() == destination) return;
    VacateCell(gamelogic.GridControl(), destination);
    endPiece->MoveTo(destination);
}

void ShrinkingTilePathComponent::ReportCharge(Gamelogic& gamelogic) const {
    gamelogic.GridActionHandler().ShrinkingChargeChanged(Parent()->Id(), m_charge);
    gamelogic.GridActionHandler().EndAction();
}

void ShrinkingTilePathComponent::TargetReached(Gamelogic& gamelogic, TileInstance* target, bool destroyOwner) {
    // Reported first, while neither tile has been destroyed by the lines below.
    gamelogic.GridActionHandler().ShrinkingCompleted(Parent()->Id(), IdOf(target));
    if (destroyOwner) gamelogic.GridControl().DestroyTile(ParentTile(), true);
    if (target) gamelogic.GridControl().DestroyTile(target, true);
    gamelogic.GridActionHandler().EndAction();
}

}  // namespace quillby::rules
