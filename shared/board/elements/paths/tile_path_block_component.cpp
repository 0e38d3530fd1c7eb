/*
 * Keeps a blocker of several tiles standing until its owner and the tiles on its path have each
 * been hit once. The owner alone registers with the grid control. InitPathTiles points the pieces
 * at it, and from then on their first hits are added up on the owner, which destroys the whole
 * chain.
 */
#include "shared/board/elements/paths/tile_path_block_component.h"

#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

void TilePathBlockComponent::OnCreated(Gamelogic* gamelogic) {
    if (gamelogic && TakePath()) gamelogic->GridControl().TilePathCreated(this);
}

void TilePathBlockComponent::OnDamaged(Gamelogic& gamelogic, int) {
    // The flag makes later hits on the same piece do nothing, so a piece never counts twice.
    if (std::exchange(m_hasBeenHit, true)) return;
    Parent()->SetHitPoints(Parent()->HitPoints() - 1);
    if (TilePathBlockComponent* owner = Owner()) owner->PathTileHit(gamelogic);
}

std::span<const Point> TilePathBlockComponent::InitPathTiles(Gamelogic& gamelogic) {
    for (const Point point : m_path) {
        if (TilePathBlockComponent* piece = PieceAt(gamelogic, point)) piece->m_parentBlock = this;
    }
    return m_path;
}

void TilePathBlockComponent::GetValidTargetCells(Gamelogic& gamelogic, std::vector<Cell*>& result) {
    const TilePathBlockComponent* owner = Owner();
    if (!owner || !owner->Parent()) return;
    if (!owner->m_hasBeenHit) result.push_back(owner->Parent()->Cell());
    for (const Point point : owner->m_path) {
        const TilePathBlockComponent* piece = PieceAt(gamelogic, point);
        if (piece && !piece->m_hasBeenHit) result.push_back(piece->Parent()->Cell());
    }
}

TilePathBlockComponent* TilePathBlockComponent::PieceAt(Gamelogic& gamelogic, Point point) {
    const TileInstance* tile = TileAt(gamelogic, point);
    return tile ? tile->GetComponent<TilePathBlockComponent>() : nullptr;
}

void TilePathBlockComponent::PathTileHit(Gamelogic& gamelogic) {
    // The owner's own hit is in the count too: a path of 3 points returns at 1, 2 and 3, and the
    // fourth hit destroys the chain.
    if (++m_pathTilesHit <= Count(m_path)) return;
    for (const Point point : m_path) {
        if (TileInstance* tile = TileAt(gamelogic, point)) gamelogic.GridControl().DestroyTile(tile, true);
    }
    // The owner goes last, as the loop above still reads its m_path.
    if (ParentTile()) gamelogic.GridControl().DestroyTile(ParentTile(), true);
}

}  // namespace quillby::rules
