#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "shared/board/boosters/booster_instance_meta_data.h"
#include "shared/board/features/carpet.h"

namespace quillby::rules {

class Cell;
class Gamelogic;
class GridControl;
class LayerInstance;
class TileInstance;

// What one booster hit on one cell comes to.
struct BoosterHitMetaData {
    Cell* hitCell = nullptr;
    TileInstance* damageTile = nullptr;
    TileInstance* hitTile = nullptr;  // The tile that counts as hit, so that one effect hits it only once.
    LayerInstance* hitLayer = nullptr;
    std::optional<CarpetSpread> spreadCarpet;
    BoosterComponent* triggerOtherBooster = nullptr;
    std::vector<Cell*> overlapCellsUnderTile;  // The cells of a big tile that this hit destroys.
};

// What one activation has hit so far, where each thing may be hit once.
struct DamagedObjects {
    static constexpr std::size_t TYPICAL_HITS = 32;

    void Clear();

    std::vector<Cell*> cells;
    std::vector<TileInstance*> tiles;
    std::vector<LayerInstance*> layers;
};

// A hit is first worked out, then stripped of what the same effect has hit before, and only then carried out.
namespace Damage::Booster {

BoosterHitMetaData ResolveHit(GridControl& gridControl, const BoosterInstanceMetaData& booster, Cell* cell,
                              std::span<const CarpetSpread> carpetSpreadCells,
                              const std::vector<LayerInstance*>* damagedLayers);
void ApplyHitFilters(BoosterHitMetaData& hit, std::vector<Cell*>* damagedCells,
                     std::vector<TileInstance*>* damagedTiles);
void ApplyDamage(Gamelogic& gamelogic, const BoosterInstanceMetaData& booster, const BoosterHitMetaData& hit,
                 bool chainBoosters, BoosterActivationDirection direction, std::vector<LayerInstance*>* damagedLayers);

}  // namespace Damage::Booster

}  // namespace quillby::rules
