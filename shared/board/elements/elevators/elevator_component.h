#pragma once

#include <vector>

#include "shared/board/elements/elevators/tile_swap_meta_info.h"
#include "shared/board/elements/game_component.h"

namespace quillby::rules {

class GridControl;

// A balloon that rises a cell for every hit it takes, swapping with the tile above, and is collected at the top.
class ElevatorComponent final : public GameComponent {
public:
    static constexpr int MAX_DAMAGE = 4;

    // The next cell of the column that exists or will be revealed; null when there is none.
    static Cell* NextCellUpFrom(GridControl& gridControl, const Cell* cell);
    static Cell* NextCellDownFrom(GridControl& gridControl, const Cell* cell);
    static bool IsAtElevationTop(GridControl& gridControl, const Cell* cell);
    static bool CanMoveUpFrom(GridControl& gridControl, Cell* cell);
    // Whether the cell holds a tile that an elevator may swap with.
    static bool IsValidForElevation(const Cell* cell);
    static bool AlreadyTakenByElevator(const Cell* cell);

    ComponentType GetComponentType() const override { return ComponentType::Elevator; }
    void Init(GridObjectInstance& parent, Gamelogic* gamelogic) override;
    void Silence(Gamelogic& gamelogic) override;
    void OnSwapped() override;
    void OnMovedToCell(Cell* cell, bool evaluationMove) override;
    bool HearsMoves() const override { return true; }
    void OnDamaged(Gamelogic& gamelogic, int damageSourceId) override;

    // Spends the hits taken since the last pass. True when the elevator did anything.
    bool Step(int elevationIndex, int step, std::vector<TileSwapMetaInfo>& tileSwapBuffer,
              std::vector<Cell*>& collectedElevatorsBuffer);
    void ResetHitBudget() { m_damageBudget = MAX_DAMAGE; }

private:
    bool CanSpendHit() const { return m_damageBuffer > 0 && m_damageBudget > 0; }
    bool Elevate(std::vector<TileSwapMetaInfo>& tileSwapBuffer, int& deferred);
    bool FloatThroughEmptyCell(const std::vector<Cell*>& collectedElevatorsBuffer);
    void HitCellAbove();
    bool HasReachedTop() const;
    bool Collect();

    Gamelogic* m_gamelogic = nullptr;
    int m_damageBuffer = 0;
    int m_damageBudget = MAX_DAMAGE;  // Rises left in this pass.
};

}  // namespace quillby::rules
