#pragma once

#include "shared/board/elements/paths/tile_path_component.h"

namespace quillby::rules {

// A blocker of any shape, which goes when each of its pieces has been hit once.
class TilePathBlockComponent final : public ITilePathComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::TilePathBlock; }
    bool BlocksDamage() const override { return m_hasBeenHit; }
    void OnCreated(Gamelogic* gamelogic) override;
    void OnDamaged(Gamelogic& gamelogic, int damageSourceId) override;
    std::span<const Point> InitPathTiles(Gamelogic& gamelogic) override;
    void GetValidTargetCells(Gamelogic& gamelogic, std::vector<Cell*>& result) override;

private:
    static TilePathBlockComponent* PieceAt(Gamelogic& gamelogic, Point point);
    TilePathBlockComponent* Owner() { return m_isPathTile ? m_parentBlock : this; }
    void PathTileHit(Gamelogic& gamelogic);

    bool m_hasBeenHit = false;
    int m_pathTilesHit = 0;  // Counted on the owner, which includes itself.
    TilePathBlockComponent* m_parentBlock = nullptr;
};

}  // namespace quillby::rules
