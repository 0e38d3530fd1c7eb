/*
 * Answers questions about the board without changing it: ids, owners of multi-part objects,
 * colours, objectives, free cells and a hash of its contents. The objective checks for tiles,
 * grouped tiles and layers first translate their argument to its objective alias and end in one of
 * two checks by type, which share the test for completed objectives. References are resolved by
 * following ids through the grid until an object owns itself.
 */
#include <algorithm>

#include "shared/board/grid.h"
#include "shared/board/grid_object_factory.h"
#include "shared/config/board/fnv_hash32.h"
#include "shared/config/static_configuration.h"
#include "shared/rules/gamelogic.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {
namespace {

// Hit points go in just for breakable objects; for others the id is enough.
void HashObject(FNVHash32& hashFunc, const GridObjectInstance& object) {
    hashFunc.InputInt(object.Id());
    if (object.IsBreakable()) hashFunc.InputInt(object.HitPoints());
}

// Follows references until an object owns itself. A ring of references has no owner.
template <class Instance, class Find>
Instance* ResolveOwner(Instance* instance, Find findById) {
    constexpr int MAX_REFERENCE_DEPTH = 64;
    // If object 12 refers to 7 and 7 has a negative reference, the result is 7. An object that
    // refers to itself is its own owner. An id that finds nothing ends the loop with null, and the
    // depth limit ends a ring.
    for (int depth = 0; instance && depth < MAX_REFERENCE_DEPTH; ++depth) {
        if (instance->Reference() < 0 || instance->Reference() == instance->Id()) return instance;
        instance = findById(instance->Reference());
    }
    return nullptr;
}

bool IsFree(const Cell* cell) {
    return cell && cell->Exists() && !cell->Tile();
}

}  // namespace

// The hash depends on the order of its input, so the walk over columns, rows and layers must stay
// the same wherever hashes are compared.
void GridControl::Hash(FNVHash32& hashFunc) const {
    for (int x = 0; x < m_grid->Width(); ++x) {
        for (int y = 0; y < m_grid->Height(); ++y) {
            const Cell* cell = m_grid->Get(x, y);
            if (cell->Tile()) HashObject(hashFunc, *cell->Tile());
            for (const LayerInstance* layer : cell->Layers()) HashObject(hashFunc, *layer);
        }
    }
}

std::unique_ptr<Grid> GridControl::GetGridCopy() const {
    return std::make_unique<rules::Grid>(*m_grid);
}

int GridControl::GetTileId(int x, int y) const {
    // The bounds are checked before the grid is asked. Off the screen and no tile both give -1.
    const TileInstance* tile = IsOffScreen(x, y) ? nullptr : m_grid->TileAt(x, y);
    return tile ? tile->Id() : -1;
}

int GridControl::GetLayerId(int x, int y) const {
    const Cell* cell = m_grid->Get(x, y);
    return cell && cell->HasLayer() ? cell->TopLayer()->Id() : -1;
}

TileInstance* GridControl::GetTileById(int id) const {
    return m_grid->GetTileById(id);
}

// Accepts a layer as well: its reference is looked up among the tiles, and the overload below
// follows the chain from there.
TileInstance* GridControl::ResolveTile(GridObjectInstance* instance) const {
    if (!instance) return nullptr;
    return instance->Reference() < 0 ? instance->AsTile() : ResolveTile(GetTileById(instance->Reference()));
}

TileInstance* GridControl::ResolveTile(TileInstance* tile) const {
    return ResolveOwner(tile, [this](int id) { return m_grid->GetTileById(id); });
}

// Looks references up among layers, so unlike ResolveTile it never leads from a layer to a tile.
LayerInstance* GridControl::ResolveLayer(LayerInstance* layer) const {
    return ResolveOwner(layer, [this](int id) { return m_grid->GetLayerById(id); });
}

bool GridControl::IsAllowedTile(TileType type) const {
    return std::ranges::any_of(m_tileFactory->AllowedNewTiles(),
                               [type](const AllowedNewTile* entry) { return entry->runtimeGroupedTile.type == type; });
}

bool GridControl::IsBoosterType(TileType type) const {
    return m_tileFactory->GetTileConfig(type).BoosterType() != BoosterType::None;
}

bool GridControl::IsBoosterType(const GroupedTileType& groupedTile) const {
    // Recurses into the child, so a booster at any depth counts.
    return IsBoosterType(groupedTile.type) || (groupedTile.child && IsBoosterType(*groupedTile.child));
}

MatchGroup GridControl::ColourOf(const GroupedTileType& groupedTile) {
    return groupedTile.group != MatchGroup::None ? groupedTile.group : GroupFromTileType(groupedTile.type);
}

// The outermost colour wins. If the tile and its first child have none, the second child decides,
// and None is left when the chain runs out. The tile must not be null.
MatchGroup GridControl::GetUnderlyingGroup(const TileInstance* tile) {
    MatchGroup group = tile->Group();
    for (const GroupedTileType* child = tile->Child(); child && group == MatchGroup::None; child = child->child.get()) {
        group = ColourOf(*child);
    }
    return group;
}

bool GridControl::IsObjectiveTileCell(const Cell* cell, bool includeOnlyIncomplete) const {
    const TileInstance* tile = cell ? cell->Tile() : nullptr;
    if (!tile) return false;
    if (IsObjective(tile, includeOnlyIncomplete)) return true;
    // A tile that is no objective itself still counts when something nested in it is.
    for (const GroupedTileType* child = tile->Child(); child; child = child->child.get()) {
        if (IsObjective(*child, includeOnlyIncomplete)) return true;
    }
    return false;
}

// Before the level counts anything, every objective is still open.
bool GridControl::IsPursued(const Objective& objective, bool includeOnlyIncomplete) const {
    // The status is looked up only when completed objectives are to be left out; otherwise each
    // objective counts as pursued.
    const ObjectiveStatus* status = includeOnlyIncomplete ? m_gamelogic.GetObjectiveStatus(objective.type) : nullptr;
    return !status || !status->Completed();
}

bool GridControl::IsObjective(TileType type, bool includeOnlyIncomplete) const {
    // None is ruled out first, so an objective that stands for no tile can't match it.
    return type != TileType::None && std::ranges::any_of(m_gamelogic.Objectives(), [&](const Objective& objective) {
               return Objective::TileFromObjective(objective.type) == type &&
                      IsPursued(objective, includeOnlyIncomplete);
           });
}

bool GridControl::IsObjective(const TileInstance* tile, bool includeOnlyIncomplete) const {
    // Compares what the tile counts as, which can differ from its own type.
    return tile && IsObjective(tile->Tile()->ObjectiveAlias(), includeOnlyIncomplete);
}

bool GridControl::IsObjective(const GroupedTileType& groupedTile, bool includeOnlyIncomplete) const {
    const Tile* definition = m_tileFactory->FindTile(groupedTile.type);
    // A type without a definition is no objective.
    return definition && IsObjective(definition->ObjectiveAlias(), includeOnlyIncomplete);
}

bool GridControl::IsObjective(LayerType type, bool includeOnlyIncomplete) const {
    return type != LayerType::None && std::ranges::any_of(m_gamelogic.Objectives(), [&](const Objective& objective) {
               return Objective::LayerFromObjective(objective.type) == type &&
                      IsPursued(objective, includeOnlyIncomplete);
           });
}

bool GridControl::IsObjective(const LayerInstance* layer, bool includeOnlyIncomplete) const {
    return layer && IsObjective(*layer->Layer(), includeOnlyIncomplete);
}

bool GridControl::IsObjective(const Layer& layer, bool includeOnlyIncomplete) const {
    return IsObjective(layer.ObjectiveAlias(), includeOnlyIncomplete);
}

// Holes count as blocked too. A cell adds one at most, even if its tile both blocks the cascade
// and is breakable.
int GridControl::GetNumBlockingTiles() const {
    return static_cast<int>(std::ranges::count_if(m_grid->Cells(), [](const Cell* cell) {
        const TileInstance* tile = cell->Tile();
        return !cell->Exists() || (tile && (tile->Tile()->BlocksCascade() || tile->Tile()->IsBreakable()));
    }));
}

Cell* GridControl::GetClosestFreeCell(Cell* cell, const std::vector<Cell*>* validCells) const {
    // A free starting cell is returned even if validCells doesn't list it.
    if (IsFree(cell)) return cell;
    std::vector<Cell*> freeCells;
    std::ranges::copy_if(validCells ? *validCells : m_grid->Cells(), std::back_inserter(freeCells), IsFree);
    // The starting cell must not be null, as its position is the target. Returns null if no cell
    // is free.
    return FindClosestEmptyCell(freeCells, cell->X(), cell->Y());
}

}  // namespace quillby::rules
