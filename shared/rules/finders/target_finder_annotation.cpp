/*
 * Sorts board cells into lists by what a hit on them would achieve, for the pickers to draw from.
 * StartSearch gathers the unfinished objectives and enters the first stage, and NextSearch builds
 * the lists: cells enter as objectives or blocks, then the classifiers move them to narrower lists
 * or drop them. Facts about each cell are kept in m_notes by grid index. A stage is an objective
 * order plus a wanted number of open neighbours; it outlives the lists, so a search that runs dry
 * can step on and build them afresh.
 */
#include "shared/rules/finders/target_finder.h"

#include <algorithm>
#include <utility>

#include "shared/board/elements/elevators/elevator_component.h"
#include "shared/board/elements/water/water_control.h"
#include "shared/board/features/carpet.h"
#include "shared/board/grid_object_factory.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/end_conditions/objective_status.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

TileType BottomTypeOf(const TileInstance* tile) {
    return tile->GroupedTile() ? tile->GroupedTile()->GetBottomTileType() : tile->Type();
}

bool TakesDamage(const TileInstance* tile) {
    return tile->Tile()->CanBeDamaged() && !tile->Tile()->TakesZeroDamage();
}

bool IsDetectableTileType(GridControl& gridControl, TileType type) {
    return gridControl.GridObjectFactory().GetTileConfig(type).HasComponent(ComponentType::Detectable);
}

bool HasBlockBelow(const Grid& grid, const Cell* cell) {
    // Since y grows upwards this runs down to row 0, and rows below the visible part of the board
    // count too.
    for (int y = cell->Y() - 1; y >= 0; --y) {
        if (Cell::HasBlock(grid.Get(cell->X(), y))) return true;
    }
    return false;
}

bool HasElevationBlockAbove(GridControl& gridControl, const Cell* cell) {
    // The obstacle must be one that a hit can act on: a missing cell, one that is valid for
    // elevation and one that receives no hits all give false.
    const Cell* above = ElevatorComponent::NextCellUpFrom(gridControl, cell);
    return above && !ElevatorComponent::IsValidForElevation(above) && above->ReceivesHits();
}

// An objective cell with this many open neighbours is taken first.
constexpr int MOST_OPEN_NEIGHBORS_WANTED = 3;

}  // namespace

TargetFinder::TargetFinder(Gamelogic& gamelogic) : m_gamelogic(gamelogic) {}

void TargetFinder::StartSearch(GameRandom& random, const SearchParameters& parameters) {
    m_random = &random;
    m_searchParameters = parameters;
    // With both at -1 the first step skips the neighbour countdown and goes straight to the lowest
    // order from 0 up.
    m_objectiveOrder = -1;
    m_minimumOpenCount = -1;
    ResolveRemainingObjectives();
    StepSearchParameters();
    NextSearch();
}

// Leaves the order, the neighbour count, the parameters and the generator alone, so that
// NextSearch can call it between two stages of one search.
void TargetFinder::ResetSearch() {
    for (Cells& cells : m_annotations) cells.clear();
    m_largeTileRemainingHitPoints.clear();
    m_areaScores.clear();
    m_lastTarget = nullptr;
    m_otherValidCellsInitialized = false;
    m_boosterTilesInitialized = false;
}

Grid& TargetFinder::Board() const {
    return m_gamelogic.GridControl().Grid();
}

TargetFinder::CellNotes& TargetFinder::Notes(const Cell* cell) {
    return m_notes[Board().ToIndex(cell->Position())];
}

// Only a search that may pick a cell again needs its hits, and then only for the cells it picks.
int& TargetFinder::HitsNeeded(const Cell* cell) {
    CellNotes& notes = Notes(cell);
    // Clearing the flag as it is read makes this happen once. The pickers count the returned
    // reference down, and working the hits out again would undo that.
    if (std::exchange(notes.hitsPending, false))
        notes.hitsNeeded = Targeting::ObjectiveCellHpRemaining(cell, m_objectives, m_gamelogic);
    return notes.hitsNeeded;
}

// The level's unfinished objectives and those of the hidden areas in view, by order.
void TargetFinder::ResolveRemainingObjectives() {
    m_objectives.clear();
    for (const Objective& objective : m_gamelogic.Objectives()) {
        const ObjectiveStatus* status = m_gamelogic.GetObjectiveStatus(objective.type);
        if (!status || !status->Completed()) m_objectives.push_back(objective);
    }
    const GridControl& gridControl = m_gamelogic.GridControl();
    for (const auto& [area, revealCondition] : gridControl.ExpansionAreaStates()) {
        if (revealCondition.IsCompleted()) continue;
        if (!area.IsOnScreen(Board().Width(), gridControl.VisibleGridMinY(), gridControl.VisibleGridMaxY())) continue;
        m_objectives.insert(m_objectives.end(), area.objectives.begin(), area.objectives.end());
    }
    // StepSearchParameters takes the first objective with a higher order, which is the next order
    // only if the list ascends.
    Sort(m_objectives, [](const Objective& first, const Objective& second) { return first.order - second.order; });
}

// Asks for less room around an objective, or else moves on to the next order. False when there is none.
bool TargetFinder::StepSearchParameters() {
    // With objectives of order 1 and 4 the stages run (1, 3), (1, 1), (1, 0), (4, 3), (4, 1), (4,
    // 0), and after that the answer is false.
    if (m_minimumOpenCount >= 1) {
        m_minimumOpenCount = m_minimumOpenCount > 2 ? 1 : 0;
        return true;
    }
    const auto next = std::ranges::find_if(
        m_objectives, [this](const Objective& objective) { return objective.order > m_objectiveOrder; });
    if (next == m_objectives.end()) return false;
    m_objectiveOrder = next->order;
    m_minimumOpenCount = MOST_OPEN_NEIGHBORS_WANTED;
    return true;
}

// The order of these calls matters. Blocks take their hit points only where no objective was
// noted, destroyed tiles must go before anything is classified, blocks are settled against the
// finished lists, and the ideal carpet cells come from the list that SettleBlocks has pruned.
void TargetFinder::NextSearch() {
    ResetSearch();
    m_notes.assign(Board().Cells().size(), {});
    FindObjectiveCells();
    FindBlockCells();
    RemoveTilesWithZeroHitPoints(Annotated(AnnotationType::Blocks));
    RemoveTilesWithZeroHitPoints(Annotated(AnnotationType::Objectives));
    ClassifyObjectiveCells();
    SettleBlocks();
    FindIdealCarpetObjectives();
}

void TargetFinder::FindObjectiveCells() {
    const Grid& grid = Board();
    const GridControl& gridControl = m_gamelogic.GridControl();
    const bool travelsVertically = m_searchParameters.areaTargetType == AreaTargetType::LineCleanerVt;
    const FindObjectivesFilter filter = {.vtWalls = !travelsVertically && !m_searchParameters.lowerElevatorPriority,
                                         .hzWalls = !travelsVertically};
    m_boardObjectives = grid.GetBoardObjectives(m_objectives, filter);

    Cells& found = m_foundCells;
    found.clear();
    m_foundObjectives.clear();
    grid.FindCellsWithObjectives(m_objectives, filter, m_gamelogic, gridControl.VisibleGridMinY(),
                                 gridControl.VisibleGridMaxY(), found, m_foundObjectives, &m_tileObjectives);
    // Only a search for single targets weighs the room around an objective, and it never asks for more than this.
    const bool weighsRoom =
        m_searchParameters.checkOpenness && m_searchParameters.areaTargetType == AreaTargetType::None;
    const int openNeighborsWeighed = weighsRoom ? MOST_OPEN_NEIGHBORS_WANTED : 0;
    for (int i = 0; i < Count(found); ++i) {
        Cell* cell = found[i];
        Notes(cell) = {.isObjective = true,
                       .objective = m_foundObjectives[i],
                       .openNeighbors = Targeting::CountOpenAdjacents(cell->Position(), grid, openNeighborsWeighed),
                       .hitsPending = true};
    }

    Cells& accepted = Annotated(AnnotationType::Objectives);
    // Each try starts from the full set, because the filter has erased from the previous copy.
    // With openness checked, a lone cell of order 1 that has one open neighbour fails at (1, 3)
    // and passes at (1, 1). The loop ends when a stage accepts something or the stages run out.
    do {
        accepted = found;
        FilterByParameters(accepted);
    } while (accepted.empty() && StepSearchParameters());
}

void TargetFinder::FindBlockCells() {
    const GridControl& gridControl = m_gamelogic.GridControl();
    Cells& blocks = Annotated(AnnotationType::Blocks);
    std::vector<int> hitPoints;
    Board().FindCellsWithBlocks(true, gridControl.VisibleGridMinY(), gridControl.VisibleGridMaxY(), blocks, hitPoints);
    for (int i = 0; i < Count(blocks); ++i) {
        // The two lists run in parallel. Objective cells are passed over, as HitsNeeded works
        // their count out from the objectives.
        if (CellNotes& notes = Notes(blocks[i]); !notes.isObjective) notes.hitsNeeded = hitPoints[i];
    }
}

// Drops the objective cells whose turn has not come. A blast is not so choosy.
void TargetFinder::FilterByParameters(Cells& cells) {
    if (m_searchParameters.areaTargetType != AreaTargetType::None) return;
    // Cells that serve no objective pass, so the block list can use this filter too. A cell that
    // only makes way has a null objective, gets order -1 and is dropped. Earlier orders remain
    // acceptable after a step.
    std::erase_if(cells, [this](const Cell* cell) {
        const CellNotes& notes = Notes(cell);
        if (!notes.isObjective) return false;
        const int order = notes.objective ? notes.objective->order : -1;
        return order < 0 || order > m_objectiveOrder ||
               (m_searchParameters.checkOpenness && notes.openNeighbors < m_minimumOpenCount);
    });
}

void TargetFinder::RemoveTilesWithZeroHitPoints(Cells& cells) {
    // Cells without a tile stay, since a layer may be what needs the hit, and so do tiles that
    // cannot be damaged, which are left to classification.
    std::erase_if(cells, [this](const Cell* cell) {
        const TileInstance* owner = m_gamelogic.GridControl().ResolveTile(cell->Tile());
        return owner && owner->Tile()->CanBeDamaged() && owner->IsDestroyed();
    });
}

// Moves the objective cells that need more than a plain hit to lists of their own.
void TargetFinder::ClassifyObjectiveCells() {
    Cells& objectives = Annotated(AnnotationType::Objectives);
    // Goes from the back because classifying can take the current cell out of this list, which
    // shifts only entries already handled.
    for (int i = Count(objectives) - 1; i >= 0; --i) {
        Cell* cell = objectives[i];
        // A true answer does not tell where the cell went: it may have been moved, dropped or left
        // an objective. It only means that the carpet test is not needed.
        if (!ClassifyByTile(cell) && IsOnlyCarpetObjective(cell))
            MoveObjectiveTo(AnnotationType::OnlyCarpetObjectives, cell);
        if (IsLowPriorityPlate(cell)) {
            Annotated(AnnotationType::LowPriorityPlates).push_back(cell);
            if (i < Count(objectives)) objectives.erase(objectives.begin() + i);
        }
    }
}

// The Classify functions answer whether the tile has settled what the cell is.
bool TargetFinder::ClassifyByTile(Cell* cell) {
    GridControl& gridControl = m_gamelogic.GridControl();
    TileInstance* tile = cell->Tile();
    TileInstance* owner = gridControl.ResolveTile(tile);
    if (!owner) return false;

    const bool rescuesDetectables = !m_searchParameters.lowerDetectablePriority;
    const TileType bottomType = BottomTypeOf(owner);
    const bool holdsDetectable = IsDetectableTileType(gridControl, bottomType);
    // The first match wins. A detectable inside a block goes to RescuableBlocks, but with
    // lowerDetectablePriority set it fails the first two tests, unless it is a RescueItem, and
    // reaches LowPriorityDetectables further down.
    if (tile->IsRescuable() || (rescuesDetectables && tile->IsDetectable())) {
        MoveObjectiveTo(
            HasBlockBelow(Board(), cell) ? AnnotationType::RescuablesWithBlocksBeneath : AnnotationType::Rescuables,
            cell);
        GatherCellsUnderRescuable(cell);
    } else if (bottomType == TileType::RescueItem || (rescuesDetectables && holdsDetectable)) {
        MoveObjectiveTo(AnnotationType::RescuableBlocks, cell);
    } else if (tile->Type() == TileType::ElevatingBalloon) {
        return ClassifyElevator(cell);
    } else if (bottomType == TileType::ElevatingBalloon) {
        MoveObjectiveTo(AnnotationType::ElevatorBlocks, cell);
    } else if (!rescuesDetectables && (owner->IsDetectable() || holdsDetectable)) {
        MoveObjectiveTo(AnnotationType::LowPriorityDetectables, cell);
    } else {
        return ClassifyByDamage(cell, owner);
    }
    return true;
}

bool TargetFinder::ClassifyElevator(Cell* cell) {
    GridControl& gridControl = m_gamelogic.GridControl();
    // Asked first, so that an elevator stuck behind something that can be hit is kept even if it
    // cannot rise. One that cannot rise for another reason leaves the objectives, as no hit above
    // would free it.
    if (HasElevationBlockAbove(gridControl, cell)) {
        MoveObjectiveTo(AnnotationType::ElevatorsWithBlocksAbove, cell);
    } else if (!ElevatorComponent::CanMoveUpFrom(gridControl, cell)) {
        Remove(Annotated(AnnotationType::Objectives), cell);
    } else if (m_searchParameters.lowerElevatorPriority) {
        MoveObjectiveTo(AnnotationType::LowPriorityElevators, cell);
    } else {
        return false;
    }
    return true;
}

// Drops a cell where neither the tile nor a layer would take the hit; a layer counts only if the
// tile is not breakable. Ordinary tiles then give false and go on to the carpet test. Breakable
// ones, and matchable ones that block the cascade, are settled here, and stay objectives unless a
// wanted matchable lies at their bottom.
bool TargetFinder::ClassifyByDamage(Cell* cell, TileInstance* owner) {
    const Tile* definition = owner->Tile();
    const bool tileTakesHit = definition->CanBeDamaged() && owner->IsValidDamageTarget();
    const bool layerTakesHit = !owner->IsBreakable() && cell->HasHitConsumingLayer();
    if (!tileTakesHit && !layerTakesHit) {
        Remove(Annotated(AnnotationType::Objectives), cell);
        return true;
    }
    if (!owner->IsBreakable() && !(definition->BlocksCascade() && definition->CanBeMatched())) return false;

    const TileType bottomType = BottomTypeOf(owner);
    if (IsPlainMatchable(bottomType) && m_gamelogic.GridControl().IsObjective(bottomType, true)) {
        MoveObjectiveTo(AnnotationType::MatchableObjectivesInBlocks, cell);
    }
    return true;
}

bool TargetFinder::IsOnlyCarpetObjective(const Cell* cell) {
    // Without the first test, a cell with a null objective would match a board that has no spread
    // objective.
    return m_boardObjectives.spread && Notes(cell).objective == m_boardObjectives.spread &&
           !cell->HasObjectiveCarpet(&m_gamelogic.GridControl());
}

// Mud that is not in the way of the water.
bool TargetFinder::IsLowPriorityPlate(const Cell* cell) const {
    if (!m_boardObjectives.water) return false;
    const ObjectiveStatus* status = m_gamelogic.GetObjectiveStatus(ObjectiveType::Water, true);
    if (status && status->Completed()) return false;
    return cell->HasLayer() && cell->GetLayerInstanceByObjectiveAlias(LayerType::Mud) &&
           (!cell->Tile() || TakesDamage(cell->Tile())) &&
           !m_gamelogic.GridControl().WaterControl().IsOnOptimalPath(cell);
}

void TargetFinder::MoveObjectiveTo(AnnotationType type, Cell* cell) {
    Annotated(type).push_back(cell);
    Remove(Annotated(AnnotationType::Objectives), cell);
}

// A cell below several rescuables is listed once for each but keeps the smallest distance: under
// items in rows 9 and 6, a cell in row 4 ends with 2, not 5. Zero stands for none yet, hence the
// separate test. The distance is noted even where the cell is not listed.
void TargetFinder::GatherCellsUnderRescuable(Cell* rescuableCell) {
    Cell* cell = rescuableCell;
    while ((cell = ElevatorComponent::NextCellDownFrom(m_gamelogic.GridControl(), cell))) {
        if (cell->CanHitTileDirectly() || cell->HasHitConsumingLayer())
            Annotated(AnnotationType::UnderRescuables).push_back(cell);
        const int distance = rescuableCell->Y() - cell->Y();
        int& nearest = Notes(cell).distanceToRescuable;
        if (nearest == 0 || distance < nearest) nearest = distance;
    }
}

// Leaves as blocks only the cells that no better list has claimed, and that a hit would wear down.
void TargetFinder::SettleBlocks() {
    using enum AnnotationType;
    Cells& blocks = Annotated(Blocks);
    for (const AnnotationType better :
         {Objectives, RescuableBlocks, ElevatorBlocks, Rescuables, RescuablesWithBlocksBeneath,
          ElevatorsWithBlocksAbove, LowPriorityDetectables, MatchableObjectivesInBlocks, LowPriorityElevators}) {
        std::erase_if(blocks, [&](const Cell* cell) { return Contains(Annotated(better), cell); });
    }
    // Comes before the undamageable blocks are dropped, so that a carpet cell covered by one ends
    // up in neither list.
    std::erase_if(Annotated(OnlyCarpetObjectives), [&](const Cell* cell) { return Contains(blocks, cell); });
    std::erase_if(blocks, [](const Cell* cell) { return !TakesDamage(cell->Tile()); });
    // An objective block whose turn has not come is absent from Objectives and so survived the
    // loop above. This keeps a search for single targets from hitting it early as a plain block.
    FilterByParameters(blocks);
}

// The cells where the carpet that the effect carries would be an improvement.
void TargetFinder::FindIdealCarpetObjectives() {
    const LayerType carried = m_searchParameters.spreadsCarpetType;
    if (!Carpet::IsCarpet(carried)) return;
    for (Cell* cell : Annotated(AnnotationType::OnlyCarpetObjectives)) {
        const LayerType present = cell->GetCarpetType(&m_gamelogic.GridControl());
        // Laying the same carpet again would change nothing. The cells found stay in
        // OnlyCarpetObjectives as well; picking a single target passes over one of the two lists.
        if (present != carried && Carpet::GetCarpetSpreadPrecedence(carried, present) == carried) {
            Annotated(AnnotationType::IdealCarpetObjectives).push_back(cell);
        }
    }
}

}  // namespace quillby::rules
