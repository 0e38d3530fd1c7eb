/*
 * Turns a kind of booster into its tile type and puts such a tile on the board just long enough to
 * set it off. The tile is created, given its group and carpet, destroyed, and the cell is handed
 * back to the tile that stood there.
 */
#include "shared/board/boosters/drop_booster.h"

#include "shared/board/boosters/booster_component.h"
#include "shared/board/tile_instance.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

TileType BoosterTileType(BoosterType type, BoosterActivationDirection direction) {
    switch (type) {
        case BoosterType::LineCleaner:
            return direction == BoosterActivationDirection::Horizontal ? TileType::BoosterLineCleanerHorizontal
                                                                       : TileType::BoosterLineCleanerVertical;
        case BoosterType::Bomb: return TileType::BoosterBomb;
        case BoosterType::Cross: return TileType::BoosterCross;
        case BoosterType::Butterfly: return TileType::BoosterButterfly;
        default: return TileType::None;
    }
}

BoosterComponent* DropBooster(GridControl& gridControl, Cell* cell, TileType type, MatchGroup group,
                              LayerType carpetType) {
    if (type == TileType::None) return nullptr;
    // Remembered before CreateTile, since the new tile takes over the cell.
    TileInstance* resident = cell->Tile();
    TileInstance* tile = gridControl.CreateTile(cell, type);
    if (tile->Tile()->CanChangeGroup()) tile->SetGroup(group);
    gridControl.TileCreated(tile, cell->Position());

    BoosterComponent* booster = tile->GetBoosterComponent();
    if (booster) booster->SetSpreadsCarpet(carpetType);
    // TileCreated may already have destroyed the tile, and it must not be destroyed twice.
    if (!tile->IsDestroyed()) gridControl.DestroyTile(tile, false);
    if (resident) cell->SetTile(resident);
    return booster;
}

}  // namespace quillby::rules
