/*
 * Works out which level objective, if any, a hit on a tile, a layer or a whole cell would serve,
 * and lists the cells of a range of rows that serve one. Objectives that depend on the whole board
 * (spread, water, walls) are settled once in BoardObjectives, then each cell weighs them against
 * what its own tile and layers offer, and the lowest order wins. Tile answers can be kept in a
 * TileObjectiveMemo, which is emptied at the start of each listing. The pointers returned point
 * into the caller's objectives, so that storage must outlive them.
 */
#include "shared/board/grid.h"

#include <algorithm>
#include "shared/board/elements/game_component.h"
#include "shared/board/features/conveyor_belt_control.h"
#include "shared/board/features/walls.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

// The first match in list order wins, so where several objectives pass the test their position in
// the list decides, not their order field.
template <class Test>
const Objective* FindObjective(std::span<const Objective> objectives, Test test) {
    const auto found = std::ranges::find_if(objectives, test);
    return found == objectives.end() ? nullptr : &*found;
}

const Objective* FindOfType(std::span<const Objective> objectives, ObjectiveType type) {
    return FindObjective(objectives, [&](const Objective& objective) { return objective.type == type; });
}

bool IsSpread(ObjectiveType type) {
    return type == ObjectiveType::Carpet || type == ObjectiveType::DoubleCarpet;
}

// An objective without a status is unwanted under any filter. A completed one is still wanted
// unless the filter asks for incomplete ones.
bool IsWanted(const ObjectiveStatus* status, const FindObjectivesFilter& filter) {
    return status && !(filter.includeOnlyIncomplete && status->Completed());
}

// A tie keeps what was found before: a candidate of order 2 does not replace a best of order 2.
// The sequence in which SearchCellForObjective offers its candidates therefore settles ties. A
// null candidate loses even when there is no best yet.
bool Outranks(const Objective* candidate, const Objective* best) {
    return candidate && (!best || candidate->order < best->order);
}

// Whether hits wear the cell's tile away, if it has one.
bool CanBeCleared(const Cell& cell) {
    return !cell.Tile() || (cell.Tile()->Tile()->CanBeDamaged() && !cell.Tile()->Tile()->TakesZeroDamage());
}

// Cells on a belt take no spread at all. Reading the tile for CanCascade needs no null check,
// because CanBeCleared already answers true for a cell without one.
bool CanTakeSpread(const Cell& cell, GridControl& gridControl) {
    return !gridControl.ConveyorBeltControl().HasBelt(&cell) &&
           (CanBeCleared(cell) || cell.Tile()->Tile()->CanCascade());
}

// GetObjective is given the gamelogic here, so it already passes over objectives whose count has
// reached the target, even when the filter lets completed ones through.
const Objective* FindWantedObjective(const TileInstance* tile, Gamelogic& gamelogic,
                                     std::span<const Objective> objectives, const FindObjectivesFilter& filter) {
    const Objective* objective = Grid::GetObjective(tile, objectives, filter.checkInsideFrames, &gamelogic);
    return objective && IsWanted(gamelogic.GetObjectiveStatus(objective->type, true), filter) ? objective : nullptr;
}

}  // namespace

// Without frames to look into, the objectives that a tile serves and their progress are all that count, besides
// its kind.
const Objective* Grid::FindWantedObjective(const TileInstance* tile, Gamelogic& gamelogic,
                                           std::span<const Objective> objectives, const FindObjectivesFilter& filter,
                                           TileObjectiveMemo* memo) {
    const TileType alias = tile->Tile()->ObjectiveAlias();
    const auto index = static_cast<std::size_t>(alias);
    // A framed tile's answer depends on its child, which the memo's key does not cover, so such a
    // tile is worked out afresh. The same goes for an alias beyond the table.
    if (!memo || (filter.checkInsideFrames && tile->Child()) || index >= memo->m_entries.size())
        return rules::FindWantedObjective(tile, gamelogic, objectives, filter);
    // What the tile stands for, as TileInstance::ObjectiveForTargeting tells it, without the call.
    const IProvidesObjectiveForTargeting* provider = tile->ObjectiveProvider();
    const TileType standsFor = provider ? provider->ObjectiveForTargeting() : alias;
    TileObjectiveMemo::Entry& entry = memo->m_entries[index];
    // Tiles with one alias can stand for different things, so both the generation and standsFor
    // must match; a mismatch overwrites the entry. A null objective is remembered like any other
    // answer. Neither the filter, the objectives nor their progress is part of the key, so they
    // must stay the same within a generation.
    if (entry.generation != memo->m_generation || entry.standsFor != standsFor) [[unlikely]] {
        entry = {memo->m_generation, standsFor, rules::FindWantedObjective(tile, gamelogic, objectives, filter)};
    }
    return entry.objective;
}

// What the tile counts for is asked of the tile itself, but whether it can be hit is asked of its
// owner, since a part of a multi-cell tile takes its damage there. These checks come after the
// memo because they depend on the single tile, not on its kind.
const Objective* Grid::FindTileObjective(TileInstance* tile, Gamelogic& gamelogic,
                                         std::span<const Objective> objectives, const FindObjectivesFilter& filter,
                                         TileObjectiveMemo* memo) {
    if (!tile) return nullptr;
    const Objective* objective = Grid::FindWantedObjective(tile, gamelogic, objectives, filter, memo);
    if (!objective) return nullptr;
    const TileInstance* owner = gamelogic.GridControl().ResolveTile(tile);
    if (!owner || (filter.canBeDamagedOnly && !owner->Tile()->CanBeDamaged())) return nullptr;
    return owner->IsValidDamageTarget() ? objective : nullptr;
}

namespace {

const Objective* FindLayerObjective(const Cell& cell, int index, Gamelogic& gamelogic,
                                    std::span<const Objective> objectives, const FindObjectivesFilter& filter) {
    const LayerInstance* layer = cell.Layers()[index];
    // Walls are left to the wall objective of the whole board, which SearchCellForObjective checks
    // through the neighboring walls; counting them here would offer them regardless of the
    // filter's wall flags.
    if (Walls::IsWall(layer->Type()) || layer->IsDestroyed()) return nullptr;
    const Objective* objective = Grid::GetObjective(gamelogic, cell.Layers(), index, objectives);
    if (!objective || !IsWanted(gamelogic.GetObjectiveStatus(objective->type, true), filter)) return nullptr;
    return layer->IsValidDamageTarget() ? objective : nullptr;
}

}  // namespace

// A spread objective counts only while its own kind of layer is somewhere on the board. If the
// list holds both kinds and only the second has a layer, the first is passed over.
const Objective* Grid::GetSpreadObjective(std::span<const Objective> objectives) const {
    return FindObjective(objectives, [&](const Objective& objective) {
        return IsSpread(objective.type) && HasLayer(Objective::LayerFromObjective(objective.type));
    });
}

const Objective* Grid::GetWaterObjective(std::span<const Objective> objectives) const {
    return HasTile(TileType::WaterSource, false) ? FindOfType(objectives, ObjectiveType::Water) : nullptr;
}

// With both flags off the answer is null, whatever walls the board has.
const Objective* Grid::GetWallObjective(std::span<const Objective> objectives, bool vt, bool hz) const {
    const bool hasWalls =
        (vt && HasLayer(LayerType::ThreadWallVtLeft)) || (hz && HasLayer(LayerType::ThreadWallHzBottom));
    return hasWalls ? FindOfType(objectives, ObjectiveType::ThreadWall) : nullptr;
}

// The values are placed by position, and SearchCellForObjective unpacks them in the same sequence:
// spread, water, wall.
BoardObjectives Grid::GetBoardObjectives(std::span<const Objective> objectives,
                                         const FindObjectivesFilter& filter) const {
    return {GetSpreadObjective(objectives), GetWaterObjective(objectives),
            GetWallObjective(objectives, filter.vtWalls, filter.hzWalls)};
}

// A tile serves an objective by its own alias, by what it is standing for, or by what it frames.
// Without gamelogic progress is ignored. With it, an objective at 10 of 10 is skipped and the
// search goes on to the next match in the list.
const Objective* Grid::GetObjective(const TileInstance* tile, std::span<const Objective> objectives,
                                    bool checkInsideFrames, Gamelogic* gamelogic) {
    if (!tile) return nullptr;
    const TileType alias = tile->Tile()->ObjectiveAlias();
    const TileType targeted = tile->ObjectiveForTargeting();
    const ObjectiveType own = Objective::ObjectiveFromTile(alias);
    const ObjectiveType standsFor = targeted == alias ? own : Objective::ObjectiveFromTile(targeted);
    // Asked last, after the two plain comparisons have failed, so the frame is looked into only
    // when it can change the answer.
    const auto frames = [&](ObjectiveType type) {
        if (!checkInsideFrames || !tile->Child()) return false;
        const TileType counted = Objective::TileFromObjective(type);
        return gamelogic ? IsFramedTileAlias(tile, counted, *gamelogic) : IsFramedTile(tile, counted);
    };
    return FindObjective(objectives, [&](const Objective& objective) {
        if (objective.type != own && objective.type != standsFor && !frames(objective.type)) return false;
        if (!gamelogic) return true;
        const ObjectiveStatus* status = gamelogic->GetObjectiveStatus(objective.type, true);
        return status && status->current < objective.target;
    });
}

// The type comes from the layer's owner, so each part of a multi-cell layer answers alike. Spread
// types give null because they are served by covering more cells, not by hitting the layer.
// Progress is not looked at; FindLayerObjective does that.
const Objective* Grid::GetObjective(Gamelogic& gamelogic, std::span<LayerInstance* const> layers, int index,
                                    std::span<const Objective> objectives) {
    const LayerInstance* owner = gamelogic.GridControl().ResolveLayer(layers[index]);
    if (!owner) return nullptr;
    const ObjectiveType type = Objective::ObjectiveFromLayer(owner->Layer()->ObjectiveAlias());
    // A part of a picture that nothing covers needs no more hits.
    if (IsSpread(type) || (type == ObjectiveType::Reveal && CountNonIgnoredLayers(layers) <= 1)) return nullptr;
    return FindOfType(objectives, type);
}

ObjectiveType Grid::GetObjectiveType(Gamelogic& gamelogic, std::span<LayerInstance* const> layers, int index,
                                     std::span<const Objective> objectives) {
    const Objective* objective = GetObjective(gamelogic, layers, index, objectives);
    return objective ? objective->type : ObjectiveType::None;
}

// Two layers of which one is ignored count as 1, which is how GetObjective tells that a picture
// part lies bare.
int Grid::CountNonIgnoredLayers(std::span<LayerInstance* const> layers) {
    return static_cast<int>(
        std::ranges::count_if(layers, [](const LayerInstance* layer) { return !layer->Layer()->IsIgnored(); }));
}

// Settles the board's objectives anew on each call, so a loop over many cells should get them once
// and pass them in, as ListObjectiveCells does.
const Objective* Grid::FindObjectiveInCell(Cell* cell, Gamelogic& gamelogic, const FindObjectivesFilter& filter,
                                           std::span<const Objective> objectives) const {
    return FindObjectiveInCell(cell, gamelogic, objectives, GetBoardObjectives(objectives, filter), filter);
}

const Objective* Grid::SearchCellForObjective(Cell* cell, Gamelogic& gamelogic, std::span<const Objective> objectives,
                                              const BoardObjectives& boardObjectives,
                                              const FindObjectivesFilter& filter, TileObjectiveMemo* memo) const {
    if (!cell || !cell->Exists()) return nullptr;
    const auto [spread, water, wall] = boardObjectives;
    GridControl& gridControl = gamelogic.GridControl();

    const Objective* best = FindTileObjective(cell->Tile(), gamelogic, objectives, filter, memo);
    // Read through a constant cell: looking at the layers changes nothing.
    const Cell& searched = *cell;
    // All layers are weighed, not just the top one: with a tile of order 3 and layers of orders 2
    // and 1, best ends as the objective of order 1.
    for (int i = 0; i < Count(searched.Layers()); ++i) {
        const Objective* objective = FindLayerObjective(searched, i, gamelogic, objectives, filter);
        if (Outranks(objective, best)) best = objective;
    }
    // Outranks stands first in this test and the two below. It spares the costlier questions about
    // the cell when the objective could not win, and it rules out null, which lets the water test
    // read water->type.
    if (Outranks(wall, best) && Walls::HasAdjacentWall(cell, *this, filter.hzWalls, filter.vtWalls)) best = wall;
    if (Outranks(spread, best) && !cell->HasObjectiveCarpet(&gridControl) && cell->CanReceiveCarpet() &&
        CanTakeSpread(*cell, gridControl)) {
        best = spread;
    }
    // Water is served by a cell with a mud layer whose tile, if any, can be worn away.
    if (Outranks(water, best) && cell->HasLayer() && cell->GetLayerInstanceByObjectiveAlias(LayerType::Mud) &&
        CanBeCleared(*cell) && IsWanted(gamelogic.GetObjectiveStatus(water->type), filter)) {
        best = water;
    }
    return best;
}

void Grid::FindCellsWithObjectives(std::span<const Objective> objectives, const FindObjectivesFilter& filter,
                                   Gamelogic& gamelogic, int yMin, int yMax, std::vector<Cell*>& result) const {
    std::vector<const Objective*> objectivesFound;
    FindCellsWithObjectives(objectives, filter, gamelogic, yMin, yMax, result, objectivesFound, nullptr);
}

// Appends to both lists in step, so a cell and its objective share an index only if the lists were
// equally long on entry. Callers must expect null objectives among the new entries.
void Grid::FindCellsWithObjectives(std::span<const Objective> objectives, const FindObjectivesFilter& filter,
                                   Gamelogic& gamelogic, int yMin, int yMax, std::vector<Cell*>& result,
                                   std::vector<const Objective*>& objectivesFound, TileObjectiveMemo* memo) const {
    const BoardObjectives boardObjectives = GetBoardObjectives(objectives, filter);
    const std::size_t countBefore = result.size();
    ListObjectiveCells(objectives, boardObjectives, filter, gamelogic, yMin, yMax, result, objectivesFound, memo);
    // Compares with the size on entry because result may arrive filled: if it held 4 cells and
    // still holds 4, this call found nothing and the fallback runs, but only when there is a
    // spread objective to serve.
    if (result.size() > countBefore || !boardObjectives.spread) return;

    // No cell can take carpet now, so settle for those that can once they have been hit; none holds an objective.
    for (Cell* cell : Rows(yMin, yMax)) {
        if (CanTakeSpreadOnceHit(cell, gamelogic.GridControl())) {
            result.push_back(cell);
            // The null keeps the two lists aligned.
            objectivesFound.push_back(nullptr);
        }
    }
}

void Grid::ListObjectiveCells(std::span<const Objective> objectives, const BoardObjectives& boardObjectives,
                              const FindObjectivesFilter& filter, Gamelogic& gamelogic, int yMin, int yMax,
                              std::vector<Cell*>& result, std::vector<const Objective*>& objectivesFound,
                              TileObjectiveMemo* memo) const {
    // Earlier entries may have been made under another filter, other objectives or older progress,
    // none of which the memo can tell apart.
    if (memo) memo->Forget();
    // As FindObjectiveInCell answers, with its commonest case, a cell without layers on a board without objectives
    // of its own, told here.
    const bool onlyCellsCount = !boardObjectives.spread && !boardObjectives.water && !boardObjectives.wall;
    for (Cell* cell : Rows(yMin, yMax)) {
        if (!cell || !cell->Exists()) continue;
        if (const Objective* objective =
                onlyCellsCount && !cell->HasAnyLayer()
                    ? FindTileObjective(cell->Tile(), gamelogic, objectives, filter, memo)
                    : FindObjectiveInCell(cell, gamelogic, objectives, boardObjectives, filter, memo)) {
            result.push_back(cell);
            objectivesFound.push_back(objective);
        }
    }
}

// A cell passes if it has no layer in the way or one that hits act on, and if its tile allows
// spread as well.
bool Grid::CanTakeSpreadOnceHit(const Cell* cell, GridControl& gridControl) {
    if (!cell || !cell->Exists()) return false;
    const bool canBeBared = !cell->HasLayer() || cell->HasHitConsumingLayer() || cell->HasHitAbsorbingLayerAboveTile();
    return canBeBared && CanTakeSpread(*cell, gridControl);
}

}  // namespace quillby::rules
