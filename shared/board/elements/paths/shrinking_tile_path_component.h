#pragma once

#include "shared/board/elements/paths/tile_path_component.h"

namespace quillby::rules {

// A hose that is reeled in: a hit on any piece charges the owner, and each charge pulls the end piece back one cell.
class ShrinkingTilePathComponent : public ITilePathComponent, public IProvidesObjectiveForTargeting {
public:
    ComponentType GetComponentType() const override { return ComponentType::ShrinkingTilePath; }
    // True once enough charge is banked to finish the path.
    bool BlocksDamage() const override { return !m_isPathTile && m_charge > m_pathIndex; }
    TileType ObjectiveForTargeting() const override;
    const IProvidesObjectiveForTargeting* AsObjectiveProvider() const override { return this; }

    void OnCreated(Gamelogic* gamelogic) override;
    void OnDamaged(Gamelogic& gamelogic, int damageSourceId) override;
    void OnHitByBooster(Gamelogic& gamelogic, const BoosterInstanceMetaData& booster) override;
    void OnBeforeDispose(Gamelogic* gamelogic) override;
    void Silence(Gamelogic& gamelogic) override;
    std::span<const Point> InitPathTiles(Gamelogic& gamelogic) override;
    void GetValidTargetCells(Gamelogic& gamelogic, std::vector<Cell*>& result) override;

    // Spends charge on pulling the end piece back by a cell. True when it moved.
    virtual bool Shrink(Gamelogic& gamelogic);
    // Banks a charge. Only for owners.
    void ReceiveHit(Gamelogic& gamelogic);

protected:
    // The owner of a path tile; null on the owner itself, and when the owner is gone.
    ShrinkingTilePathComponent* Owner() const;
    // Gives the pieces that were linked.
    std::vector<TileInstance*> LinkPathTiles(Gamelogic& gamelogic);
    // Where the end piece goes next: the next cell of the path, and in the end the owner's.
    Cell* CellAhead(Gamelogic& gamelogic) const;
    // Opens the action of a shrink by one cell.
    void BeginShrink(Gamelogic& gamelogic, const TileInstance* endPiece, const Cell* destination);
    static void MoveEndPiece(Gamelogic& gamelogic, TileInstance* endPiece, Cell* destination);
    void ReportCharge(Gamelogic& gamelogic) const;
    void TargetReached(Gamelogic& gamelogic, TileInstance* target, bool destroyOwner);

    int m_pathIndex = 0;  // The point of the end piece; -1 when the path is used up.
    int m_charge = 0;

private:
    bool m_instantShrink = false;
    ShrinkingTilePathComponent* m_parentShrinkingTilePath = nullptr;
};

}  // namespace quillby::rules
