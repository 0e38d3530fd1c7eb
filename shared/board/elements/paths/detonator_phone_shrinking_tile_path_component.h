#pragma once

#include <optional>

#include "shared/board/elements/paths/shrinking_tile_path_component.h"
#include "shared/config/board/primitive_hashtable.h"

namespace quillby::rules {

// A phone whose receiver works its way back along a cord that lies under the other tiles, spending its charges on
// whatever is in the way. When it arrives, the phone goes off as a butterfly.
class DetonatorPhoneShrinkingTilePathComponent final : public ShrinkingTilePathComponent {
public:
    ComponentType GetComponentType() const override { return ComponentType::DetonatorPhoneShrinkingTilePath; }
    void SetInstanceConfig(const CoreConfiguration& coreConfig, const PrimitiveHashtable& config) override;
    void OnCreated(Gamelogic* gamelogic) override;
    void OnDamaged(Gamelogic& gamelogic, int damageSourceId) override;
    void OnHitByBooster(Gamelogic&, const BoosterInstanceMetaData&) override {}
    std::span<const Point> InitPathTiles(Gamelogic& gamelogic) override;
    bool Shrink(Gamelogic& gamelogic) override;

    // Null once enough charge is banked.
    TileInstance* GetEndPieceForDamage(Gamelogic& gamelogic) const;

private:
    bool ClearTheWay(Gamelogic& gamelogic, TileInstance* endPiece, Cell* ahead);
    bool HitCell(Gamelogic& gamelogic, TileInstance* endPiece, Cell* cell);
    static void SwapTile(Gamelogic& gamelogic, TileInstance* endPiece, Cell* cell);
    void Detonate(Gamelogic& gamelogic);

    int m_planes = 1;
    std::optional<PrimitiveHashtable> m_config;  // Kept until the view has been told.
};

}  // namespace quillby::rules
