/*
 * Collects hits on an elevator and turns them into upward moves when a pass calls Step. Init
 * registers the elevator with the elevator control and OnDamaged only counts, so nothing rises at
 * the moment of the hit. Step then spends hits on swaps, drifts through empty cells for free,
 * passes a hit it could not use on to the cell above, and collects the elevator at the top. The
 * swaps and the cells of collected elevators go into buffers that the elevators of a pass share.
 */
#include "shared/board/elements/elevators/elevator_component.h"

#include <algorithm>

#include "shared/board/elements/element_support.h"
#include "shared/board/elements/elevators/elevator_control.h"
#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

Cell* NextCellTowardsYFrom(GridControl& gridControl, const Cell* cell, int sign) {
    if (!cell) return nullptr;
    // Skips gaps in the column: from row 2, with no cell in row 3 and one in row 4, the result is
    // row 4. The cell may be one that is still hidden, so callers that need a usable cell test
    // Exists themselves.
    for (int y = cell->Y() + sign; Cell* next = gridControl.Grid().Get(cell->X(), y); y += sign) {
        if (next->Exists() || gridControl.IsHiddenByExpansionArea(next)) return next;
    }
    return nullptr;
}

// The cell that many steps up, if its last step neither starts at the top nor passes a closed layer.
Cell* NextCellUpBy(GridControl& gridControl, Cell* cell, int distance) {
    // Trails one step behind, so only the last step is tested. From row 1 with distance 2 the loop
    // ends with below in row 2 and cell in row 3. If the column runs out, the result is null.
    Cell* below = nullptr;
    for (; cell && distance > 0; --distance)
        below = std::exchange(cell, ElevatorComponent::NextCellUpFrom(gridControl, cell));
    return Cell::LayerAllowsInput(below, cell) && !ElevatorComponent::IsAtElevationTop(gridControl, below) ? cell
                                                                                                           : nullptr;
}

bool CanMoveInto(const Cell* cell) {
    return ElevatorComponent::IsValidForElevation(cell) && !ElevatorComponent::AlreadyTakenByElevator(cell);
}

bool IsElevationBlockedByLayer(const Cell* cell) {
    return std::ranges::any_of(cell->Layers(),
                               [](const LayerInstance* layer) { return layer->Layer()->PreventedTileInputs().down; });
}

}  // namespace

Cell* ElevatorComponent::NextCellUpFrom(GridControl& gridControl, const Cell* cell) {
    return NextCellTowardsYFrom(gridControl, cell, 1);
}

Cell* ElevatorComponent::NextCellDownFrom(GridControl& gridControl, const Cell* cell) {
    return NextCellTowardsYFrom(gridControl, cell, -1);
}

bool ElevatorComponent::IsAtElevationTop(GridControl& gridControl, const Cell* cell) {
    const Grid& grid = gridControl.Grid();
    // One target layer of either kind anywhere in the grid changes the rule for all columns: the
    // end of a column then no longer counts as a top by itself.
    if (grid.HasLayer(LayerType::ElevatorTarget) || grid.HasLayer(LayerType::ElevatorTargetThunder)) {
        return cell->GetLayerInstanceByObjectiveAlias(LayerType::ElevatorTarget) != nullptr;
    }
    return !NextCellUpFrom(gridControl, cell);
}

bool ElevatorComponent::CanMoveUpFrom(GridControl& gridControl, Cell* cell) {
    return CanMoveInto(NextCellUpBy(gridControl, cell, 1));
}

bool ElevatorComponent::IsValidForElevation(const Cell* cell) {
    const TileInstance* tile = cell && cell->Exists() ? cell->Tile() : nullptr;
    return tile && tile->Tile()->IsMovableDuringMatch() && !tile->IsLocked() && !IsElevationBlockedByLayer(cell);
}

bool ElevatorComponent::AlreadyTakenByElevator(const Cell* cell) {
    return IsValidForElevation(cell) && cell->Tile()->Type() == TileType::ElevatingBalloon;
}

void ElevatorComponent::Init(GridObjectInstance& parent, Gamelogic* gamelogic) {
    GameComponent::Init(parent, gamelogic);
    // An elevator that is not registered keeps m_gamelogic null, which HasReachedTop takes as not
    // at the top.
    if (!gamelogic || !ParentTile()) return;
    m_gamelogic = gamelogic;
    gamelogic->GridControl().ElevatorControl().RegisterElevator(this);
}

void ElevatorComponent::Silence(Gamelogic& gamelogic) {
    gamelogic.GridControl().ElevatorControl().UnregisterElevator(this);
}

void ElevatorComponent::OnSwapped() {
    if (HasReachedTop()) Collect();
}

void ElevatorComponent::OnMovedToCell(Cell*, bool evaluationMove) {
    if (!evaluationMove && HasReachedTop()) Collect();
}

void ElevatorComponent::OnDamaged(Gamelogic&, int) {
    // Hits beyond the cap are lost: five hits before a pass count as four.
    m_damageBuffer = std::min(m_damageBuffer + 1, MAX_DAMAGE);
}

bool ElevatorComponent::Step(int elevationIndex, int step, std::vector<TileSwapMetaInfo>& tileSwapBuffer,
                             std::vector<Cell*>& collectedElevatorsBuffer) {
    // An elevator that is not the tile of its own cell sits the pass out and keeps its hits.
    if (!Parent()->Cell() || Parent()->Cell()->Tile() != Parent()) return false;
    const Point from = Parent()->Position();
    // Hits alone count as acting, even if the elevator cannot move.
    bool hasActed = m_damageBuffer > 0;
    int deferred = 0;  // Elevators above that it is about to jump over.
    // Jumping over another elevator costs a hit as well. With two hits and one elevator directly
    // above, the first round only raises deferred to 1, and the second swaps with the tile two
    // cells up. Floating needs no hit but lowers both counters too, so the buffer may drop to -1;
    // CanSpendHit then stays false until the reset at the end.
    while ((CanSpendHit() && Elevate(tileSwapBuffer, deferred)) || FloatThroughEmptyCell(collectedElevatorsBuffer)) {
        --m_damageBuffer;
        --m_damageBudget;
        hasActed = true;
    }

    if (hasActed) {
        m_gamelogic->GridActionHandler().Elevate(Parent()->Id(), from, Parent()->Position(), elevationIndex, step,
                                                 tileSwapBuffer);
        // Either hits are left because the way is blocked, or they ran out in the middle of a
        // jump. However many are left, the cell above is hit once, inside the action opened by
        // Elevate.
        if (CanSpendHit() || deferred > 0) HitCellAbove();
        m_gamelogic->GridActionHandler().EndAction();
    }
    if (HasReachedTop() && Collect()) {
        // Remembered so that no elevator floats into this cell later in the same pass.
        collectedElevatorsBuffer.push_back(Parent()->Cell());
        hasActed = true;
    }
    // Unspent hits do not carry over to the next pass.
    m_damageBuffer = 0;
    return hasActed;
}

bool ElevatorComponent::Elevate(std::vector<TileSwapMetaInfo>& tileSwapBuffer, int& deferred) {
    Cell* origin = Parent()->Cell();
    Cell* target = NextCellUpBy(m_gamelogic->GridControl(), origin, deferred + 1);
    if (AlreadyTakenByElevator(target)) {
        ++deferred;
        return true;
    }
    deferred = 0;
    if (!IsValidForElevation(target)) return false;

    ParentTile()->Swap(target, true);
    ReportSwap(*m_gamelogic, ParentTile(), origin);
    // After the swap the origin holds the displaced tile, so the entry records that tile's way
    // down, from target to origin, and not the elevator's way up.
    tileSwapBuffer.push_back({origin->Tile(), target, origin});
    return true;
}

bool ElevatorComponent::FloatThroughEmptyCell(const std::vector<Cell*>& collectedElevatorsBuffer) {
    const Cell* origin = Parent()->Cell();
    Cell* above = NextCellUpFrom(m_gamelogic->GridControl(), origin);
    if (!above || !above->Exists() || above->Tile() || Contains(collectedElevatorsBuffer, above) || HasReachedTop())
        return false;
    // Not collected on arrival: the move is reported first.
    Parent()->MoveTo(above, true, true);
    ReportSwap(*m_gamelogic, ParentTile(), origin);
    return true;
}

void ElevatorComponent::HitCellAbove() {
    GridControl& gridControl = m_gamelogic->GridControl();
    const Cell* above = NextCellUpFrom(gridControl, Parent()->Cell());
    if (!above) return;
    // At most one thing is hit: a wall at the bottom of the cell above shields it, and a layer is
    // damaged only when no live tile can be hit directly.
    if (LayerInstance* wall = above->GetLayer(LayerType::ThreadWallHzBottom)) {
        gridControl.DamageWall(wall, Parent()->Cell(), Parent()->Id());
    } else if (!HasLiveTileToHit(above)) {
        DamageNextLayer(gridControl, above, Parent()->Id());
    } else if (above->Tile()->Type() != TileType::Walnut && above->Tile()->Type() != TileType::Locket) {
        gridControl.DamageTile(above->Tile(), true, Parent()->Id());
    }
}

bool ElevatorComponent::HasReachedTop() const {
    return m_gamelogic && Parent()->Cell() && IsAtElevationTop(m_gamelogic->GridControl(), Parent()->Cell());
}

// False for an elevator that is protected for now, which has to wait for the next pass.
bool ElevatorComponent::Collect() {
    if (Parent()->temporarilyIndestructible) return false;
    GridControl& gridControl = m_gamelogic->GridControl();
    // Only queues the elevator's id; the strike follows when the elevators and spawners of the
    // pass are done.
    if (Parent()->Cell()->GetLayer(LayerType::ElevatorTargetThunder))
        gridControl.ElevatorControl().RegisterForThunder(Parent()->Id());
    gridControl.DestroyTile(ParentTile(), true);
    return true;
}

}  // namespace quillby::rules
