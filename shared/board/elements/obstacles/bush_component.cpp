/*
 * Holds a lock on the mud objective while the bush exists and, when it is destroyed, lays grass on
 * the cells around it that can take it. The lock added in OnCreated is given back in
 * OnBeforeDispose, after the grass has been added to the objective's target, so the new mud is
 * counted before the lock goes.
 */
#include "shared/board/elements/obstacles/bush_component.h"

#include "shared/board/grid.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/end_conditions/end_condition_group.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_action_handler.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

void ReportMudLock(Gamelogic& gamelogic, int delta) {
    gamelogic.GridActionHandler().GridObjectiveAddLock(ObjectiveType::Mud, delta);
    gamelogic.GridActionHandler().EndAction();
}

LayerInstance* LayGrass(GridControl& gridControl, Cell* cell) {
    // Mud already in the cell is destroyed before the new layer is made.
    if (LayerInstance* mud = cell->GetLayerInstanceByObjectiveAlias(LayerType::Mud))
        gridControl.DestroyLayer(mud, true);
    LayerInstance* grass = gridControl.CreateLayer(cell, LayerType::DoubleMud);
    // Comes before LayerCreated, so the grass is already protected when it is announced.
    gridControl.MakeTemporarilyIndestructible(grass);
    gridControl.LayerCreated(grass, cell->Position(), true);
    return grass;
}

}  // namespace

bool BushComponent::CanSpawnGrass(const Cell* cell, Gamelogic& gamelogic) {
    // The square may reach past the edge of the board, where the grid gives no cell.
    if (!cell || !cell->Exists()) return false;
    const TileType type = cell->Tile() ? cell->Tile()->Type() : TileType::Empty;
    return EndConditionGroup::TileCanBeRemoved(gamelogic.StaticConfiguration(), type) &&
           !cell->HasCarpet(&gamelogic.GridControl());
}

void BushComponent::OnCreated(Gamelogic* gamelogic) {
    if (gamelogic) ReportMudLock(*gamelogic, 1);
}

void BushComponent::OnBeforeDispose(Gamelogic* gamelogic) {
    if (!gamelogic) return;
    // A bush that goes without being destroyed leaves no grass, but its lock is still released.
    if (Parent()->IsDestroyed()) SpawnGrass(*gamelogic);
    ReportMudLock(*gamelogic, -1);
}

void BushComponent::SpawnGrass(Gamelogic& gamelogic) {
    GridControl& gridControl = gamelogic.GridControl();
    std::vector<int> grassIds;
    // The square is not centred on the parent's position: from (4,5) it covers 3 to 6 in both x
    // and y.
    for (int dx = -1; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 1; ++dy) {
            Cell* cell = gridControl.Grid().Get(Parent()->Position() + Point{dx, dy});
            if (CanSpawnGrass(cell, gamelogic)) grassIds.push_back(LayGrass(gridControl, cell)->Id());
        }
    }
    if (grassIds.empty()) return;

    IGridActionHandler& handler = gamelogic.GridActionHandler();
    handler.GridObjectSpawnedSequence(Parent()->Id(), grassIds);
    handler.EndAction();
    // The target grows by one for each cell that got grass, although the layer is DoubleMud.
    handler.GridObjectiveTargetAdded(ObjectiveType::Mud, Count(grassIds));
    handler.EndAction();
}

}  // namespace quillby::rules
