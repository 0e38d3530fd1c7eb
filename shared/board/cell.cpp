/*
 * Answers questions about one cell from its tile and its stack of layers: which layer takes a hit,
 * and whether input, water or carpet may pass. Most answers come from searching the stack for a
 * layer that passes a test, from the bottom or from the top, so the order of the layers decides
 * which one is found when several pass. Some searches skip destroyed layers and others do not, and
 * that choice is part of each rule.
 */
#include "shared/board/cell.h"

#include <algorithm>
#include "shared/board/features/carpet.h"
#include "shared/board/features/walls.h"
#include "shared/board/layer_instance.h"
#include "shared/board/tile_instance.h"
#include "shared/config/board/lists.h"
#include "shared/rules/grid_control.h"

namespace quillby::rules {

namespace {

// The const reference selects the overload of Layers() that notes no change; through a mutable
// cell, each search would count as one. Destroyed layers are found too unless the test rules them
// out.
template <class Test>
LayerInstance* Lowest(const Cell& cell, Test test) {
    const auto found = std::find_if(cell.Layers().begin(), cell.Layers().end(), test);
    return found == cell.Layers().end() ? nullptr : *found;
}

template <class Test>
LayerInstance* Highest(const Cell& cell, Test test) {
    const auto found = std::find_if(cell.Layers().rbegin(), cell.Layers().rend(), test);
    return found == cell.Layers().rend() ? nullptr : *found;
}

// The lowest live layer whose definition passes. A cell of nothing but walls and ignored layers has none.
template <class Test>
LayerInstance* LowestActive(const Cell& cell, Test test) {
    if (!cell.HasLayer()) return nullptr;
    return Lowest(cell, [&](const LayerInstance* layer) { return !layer->IsDestroyed() && test(*layer->Layer()); });
}

bool StopsFallingTiles(TileType type) {
    return type == TileType::EmptyCascadeBlocker || type == TileType::CascadeSource;
}

// The offset leads from the receiving cell to the source. For a cell at (3, 4) and a source at (3,
// 5) it is (0, 1), which the `up` flag stops. An offset of (0, 0) asks about direct input.
bool BlocksInput(const TileInputFlags& prevented, Point offsetOfSource) {
    const auto [dx, dy] = offsetOfSource;
    return (dx == 0 && dy == 0 && prevented.direct) || (dx > 0 && prevented.right) || (dx < 0 && prevented.left) ||
           (dy > 0 && prevented.up) || (dy < 0 && prevented.down);
}

// A tile of another kind lets carpet out only if its reference resolves to a triggering booster.
// Without a controller, or with a negative reference, it blocks.
bool BlocksCarpet(TileInstance* tile, GridControl* gridControl) {
    if (!tile || tile->IsRegularMatchable() || tile->IsRegularBooster() || tile->IsTriggeringBooster()) return false;
    const TileInstance* owner = gridControl && tile->Reference() >= 0 ? gridControl->ResolveTile(tile) : nullptr;
    return !owner || !owner->IsTriggeringBooster();
}

// This accepts more tiles than BlocksCarpet lets through, such as a rescue item, so a cell may
// receive carpet that it cannot spread yet.
bool AdmitsCarpet(const TileInstance* tile) {
    return !tile || tile->IsRegularMatchable() || tile->IsBooster() || tile->Type() == TileType::RescueItem ||
           tile->Type() == TileType::DetectableSuitcase || tile->Type() == TileType::ElevatingBalloon;
}

// Being destroyed frees the cell only if the layer's definition does not prevent spreading.
// Ignored layers, DoubleCarpet1 and walls do not keep carpet out in either state.
bool KeepsCarpetOut(const LayerInstance* layer) {
    if (layer->IsDestroyed() && !layer->Layer()->LayerPreventsCarpetSpreadFromCell()) return false;
    return !layer->Layer()->IsIgnored() && layer->Type() != LayerType::DoubleCarpet1 && !Walls::IsWall(layer->Type());
}

}  // namespace

bool Cell::TileTypeToExists(const GroupedTileType* groupedTile, bool isHiddenByExpansionArea) {
    return !isHiddenByExpansionArea && groupedTile && groupedTile->type != TileType::None &&
           !StopsFallingTiles(groupedTile->type);
}

// A position without a tile group does not exist but is passed through, so tiles can fall across
// the gap. A hidden position gets false for all three flags.
bool Cell::TileTypeToIsPassThrough(const GroupedTileType* groupedTile, bool isHiddenByExpansionArea) {
    return !isHiddenByExpansionArea && !(groupedTile && StopsFallingTiles(groupedTile->type));
}

bool Cell::TileTypeToIsCascadeSource(const GroupedTileType* groupedTile, bool isHiddenByExpansionArea) {
    return !isHiddenByExpansionArea && groupedTile && groupedTile->type == TileType::CascadeSource;
}

bool Cell::HasBlock(const Cell* cell) {
    return cell && cell->m_exists && cell->m_tile && cell->m_tile->IsBreakable() && !cell->m_tile->IsDestroyed();
}

bool Cell::HasEntityWithComponent(ComponentType type) const {
    return Lowest(*this, [&](const LayerInstance* layer) { return layer->GetComponent(type); }) ||
           (m_tile && m_tile->GetComponent(type));
}

LayerInstance* Cell::TopLayer() const {
    return Highest(*this, [](const LayerInstance* layer) {
        return !layer->Layer()->IsIgnored() && !Walls::IsWall(layer->Type());
    });
}

LayerInstance* Cell::GetLayerInstanceByType(LayerType type) const {
    return Lowest(*this, [&](const LayerInstance* layer) { return layer->Type() == type; });
}

LayerInstance* Cell::GetLayer(LayerType type) const {
    return Highest(*this, [&](const LayerInstance* layer) { return layer->Type() == type; });
}

LayerInstance* Cell::GetLayerInstanceByObjectiveAlias(LayerType alias) const {
    return Lowest(*this, [&](const LayerInstance* layer) { return layer->Layer()->ObjectiveAlias() == alias; });
}

// Compares ids, not pointers, and reads the id of the instance, which must therefore not be null.
int Cell::GetLayerIndex(const LayerInstance* instance) const {
    return IndexOf(m_layers, Lowest(*this, [&](const LayerInstance* layer) { return layer->Id() == instance->Id(); }));
}

// One breakable layer is enough to hold water back, unless it is a wall or takes damage before the
// tile.
bool Cell::WaterCanPassThrough() const {
    return !HasLayer() || !Highest(*this, [](const LayerInstance* layer) {
        return !Walls::IsWall(layer->Type()) && layer->IsBreakable() && !layer->Layer()->TakesDamageBeforeTile();
    });
}

LayerInstance* Cell::HitAbsorbingLayerAboveTile() const {
    return LowestActive(*this, [](const Layer& layer) { return layer.TakesDamageBeforeTile(); });
}

LayerInstance* Cell::HitConsumingLayer() const {
    return LowestActive(*this, [](const Layer& layer) {
        return layer.IsBreakable() && layer.CanBeDamaged() && !Walls::IsWall(layer.Type());
    });
}

// The order sets the priority: a layer that shields the tile comes first, then a damageable one.
// The fallback may be a destroyed layer, and the result is null only if the cell has nothing but
// walls and ignored layers, or no layers.
LayerInstance* Cell::NextHitReceivingLayer() const {
    if (LayerInstance* layer = HitAbsorbingLayerAboveTile()) return layer;
    if (LayerInstance* layer = HitConsumingLayer()) return layer;
    return TopLayer();
}

bool Cell::CanHitTileDirectly() const {
    return !HasHitAbsorbingLayerAboveTile() && m_tile && m_tile->Tile()->CanBeDamaged();
}

LayerInstance* Cell::FindLayerPreventingMatch() const {
    return LowestActive(*this, [](const Layer& layer) { return !layer.IsTileMatchAllowed(); });
}

// Lowest is used here instead of LowestActive, so a layer can hide the tile for as long as it is
// in the stack, even when destroyed.
bool Cell::LayerPreventsTargeting() const {
    return HasLayer() &&
           Lowest(*this, [](const LayerInstance* layer) { return !layer->Layer()->TileVisibleForTargeting(); });
}

bool Cell::LayerPreventsCarpetSpreadFromCell() const {
    return LowestActive(*this, [](const Layer& layer) { return layer.LayerPreventsCarpetSpreadFromCell(); });
}

bool Cell::LayerPreventsBoosterBlock() const {
    return LowestActive(*this, [](const Layer& layer) { return layer.TileBoosterBlockPrevented(); });
}

// A cell with walls alone passes this test, as LowestActive finds nothing there; walls restrict
// input through the direction test in AcceptsInputFrom.
bool Cell::LayerAllowsTileInput() const {
    return !LowestActive(*this, [](const Layer& layer) { return !layer.IsTileInputAllowed(); });
}

bool Cell::AcceptsInputFrom(const Cell* from, LayerType layerTypeFilter) const {
    if (!HasAnyLayer()) return true;
    // From here on `from` must not be null. The type filter does not apply to this check: a layer
    // that forbids tile input in either cell refuses it whatever the filter is.
    if (!LayerAllowsTileInput() || !from->LayerAllowsTileInput()) return false;
    return !Lowest(*this, [&](const LayerInstance* layer) {
        return !layer->IsDestroyed() && (layerTypeFilter == LayerType::None || layer->Type() == layerTypeFilter) &&
               BlocksInput(layer->Layer()->PreventedTileInputs(), from->m_position - m_position);
    });
}

bool Cell::AffordNudge(const Cell* from, const Cell* to) {
    if (!from || !to) return false;
    return std::ranges::any_of(
        std::array{LayerType::ThreadWallHzBottom, LayerType::ThreadWallVtLeft},
        [&](LayerType wall) { return from->AcceptsInputFrom(to, wall) || to->AcceptsInputFrom(from, wall); });
}

bool Cell::CrossesEdge(const Cell* to) const {
    const Point step = to->m_position - m_position;
    return (m_tile && CrossesEdge(m_tile, step.x, step.y)) ||
           Lowest(*this, [&](const LayerInstance* layer) { return CrossesEdge(layer, step.x, step.y); });
}

// Only the signs of the step count: (2, 0) tests the same right edge as (1, 0), a diagonal step
// crosses if either of its two edges is set, and (0, 0) crosses nothing.
bool Cell::CrossesEdge(const GridObjectInstance* instance, int dx, int dy) {
    const GridObjectEdges& edges = instance->Edges();
    return (dx > 0 && edges.right) || (dx < 0 && edges.left) || (dy > 0 && edges.top) || (dy < 0 && edges.bottom);
}

bool Cell::GetWalls(std::vector<LayerInstance*>& walls, bool horizontal, bool vertical) const {
    const std::size_t countBefore = walls.size();
    for (LayerInstance* layer : m_layers) {
        const bool isWanted = (vertical && layer->Type() == LayerType::ThreadWallVtLeft) ||
                              (horizontal && layer->Type() == LayerType::ThreadWallHzBottom);
        if (isWanted && !layer->IsDestroyed()) walls.push_back(layer);
    }
    // The list may already hold walls of other cells, so its growth is what counts: with 3 entries
    // before and 3 after, the answer is false.
    return walls.size() > countBefore;
}

bool Cell::HasHostedWalls() const {
    return Walls::HasWall(this, true, true);
}

LayerType Cell::GetCarpetType(GridControl* gridControl) const {
    if (!m_exists || !HasAnyLayer()) return LayerType::None;
    // Checked before any layer is compared, so a blocking tile or layer silences all the carpet in
    // the cell.
    if (BlocksCarpet(m_tile, gridControl) || LayerPreventsCarpetSpreadFromCell()) return LayerType::None;
    LayerType winner = LayerType::None;
    // Compares the layers pairwise from the bottom up, starting from None. Destroyed layers take
    // part as well.
    for (const LayerInstance* layer : m_layers) winner = Carpet::GetCarpetSpreadPrecedence(winner, layer->Type());
    return winner;
}

bool Cell::HasObjectiveCarpet(GridControl* gridControl) const {
    return Objective::ObjectiveFromLayer(GetCarpetType(gridControl)) != ObjectiveType::None;
}

bool Cell::CanReceiveCarpet() const {
    return AdmitsCarpet(m_tile) && !Lowest(*this, KeepsCarpetOut);
}

std::string Cell::ToString() const {
    return fmt::format("{{Cell {}: {}, {}}}", m_position.ToString(), m_tile ? m_tile->ToString() : "null",
                       LayersToString());
}

std::string Cell::LayersToString() const {
    std::string text;
    for (const LayerInstance* layer : m_layers) text += (text.empty() ? "" : ", ") + layer->ToString() + "\n";
    return text.empty() ? "none" : text;
}

}  // namespace quillby::rules
