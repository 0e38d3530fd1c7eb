#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"

namespace quillby {
struct GroupedTileType;
}

namespace quillby::rules {

class GridControl;
class GridObjectInstance;
class LayerInstance;
class TileInstance;

// One position of the board, with at most one tile and a stack of layers. A cell that does not exist is no part of the
// playing field, but falling tiles may pass through it or enter the board from it. A layer is live until destroyed.
class Cell {
public:
    Cell(Point position, bool exists, bool isPassThrough, bool isCascadeSource)
        : m_position(position), m_exists(exists), m_isPassThrough(isPassThrough), m_isCascadeSource(isCascadeSource) {}

    // The three flags of the cell that a layout position makes.
    static bool TileTypeToExists(const GroupedTileType* groupedTile, bool isHiddenByExpansionArea);
    static bool TileTypeToIsPassThrough(const GroupedTileType* groupedTile, bool isHiddenByExpansionArea);
    static bool TileTypeToIsCascadeSource(const GroupedTileType* groupedTile, bool isHiddenByExpansionArea);

    Point Position() const { return m_position; }
    int X() const { return m_position.x; }
    int Y() const { return m_position.y; }
    bool Exists() const { return m_exists; }
    void SetExisting(bool exists) {
        m_exists = exists;
        NoteChange();
    }
    bool IsPassThrough() const { return m_isPassThrough; }
    bool IsCascadeSource() const { return m_isCascadeSource; }

    // Indices into the level's tile groups and spawner groups; -1 is none.
    int InitTileGroup() const { return m_initTileGroup; }
    void SetInitTileGroup(int group) { m_initTileGroup = group; }
    int SpawnerGroup() const { return m_spawnerGroup; }
    void SetSpawnerGroup(int group) { m_spawnerGroup = group; }

    TileInstance* Tile() const { return m_tile; }
    void SetTile(TileInstance* tile) {
        m_tile = tile;
        NoteChange();
    }
    // The cell exists and holds a breakable tile that is not destroyed.
    static bool HasBlock(const Cell* cell);
    bool HasEntityWithComponent(ComponentType type) const;

    // Bottom first. Whoever may change the layers counts as a change of the cell.
    const std::vector<LayerInstance*>& Layers() const { return m_layers; }
    std::vector<LayerInstance*>& Layers() {
        NoteChange();
        return m_layers;
    }
    // The highest layer that is neither ignored nor a wall, live or not.
    LayerInstance* TopLayer() const;
    bool HasLayer() const { return HasAnyLayer() && TopLayer(); }
    LayerInstance* AnyTopLayer() const { return m_layers.empty() ? nullptr : m_layers.back(); }
    bool HasAnyLayer() const { return !m_layers.empty(); }
    // The lowest layer of a type, and the highest.
    LayerInstance* GetLayerInstanceByType(LayerType type) const;
    LayerInstance* GetLayer(LayerType type) const;
    LayerInstance* GetLayerInstanceByObjectiveAlias(LayerType alias) const;
    int GetLayerIndex(const LayerInstance* instance) const;

    bool HasWater() const { return GetLayer(LayerType::Water); }
    bool WaterCanPassThrough() const;

    LayerInstance* HitAbsorbingLayerAboveTile() const;
    bool HasHitAbsorbingLayerAboveTile() const { return HasAnyLayer() && HitAbsorbingLayerAboveTile(); }
    LayerInstance* HitConsumingLayer() const;
    bool HasHitConsumingLayer() const { return HasAnyLayer() && HitConsumingLayer(); }
    LayerInstance* NextHitReceivingLayer() const;
    bool CanHitTileDirectly() const;
    bool ReceivesHits() const { return HasHitAbsorbingLayerAboveTile() || CanHitTileDirectly(); }

    bool LayerPreventsMatching() const { return HasAnyLayer() && FindLayerPreventingMatch(); }
    bool LayerPreventsTargeting() const;
    bool LayerPreventsCarpetSpreadFromCell() const;
    bool LayerPreventsBoosterBlock() const;

    bool LayerAllowsTileInput() const;
    // Whether input may arrive here from a cell, going by the layers of one type or, with None, of all.
    bool AcceptsInputFrom(const Cell* from, LayerType layerTypeFilter = LayerType::None) const;
    // Whether input may pass both ways between the two cells.
    bool LayerAllowsTileInputFrom(const Cell* from) const {
        return (!HasAnyLayer() || AcceptsInputFrom(from)) && (!from->HasAnyLayer() || from->AcceptsInputFrom(this));
    }
    static bool LayerAllowsInput(const Cell* from, const Cell* to) {
        return from && to && from->LayerAllowsTileInputFrom(to);
    }
    // Whether a refused swap may be shown as a nudge.
    static bool AffordNudge(const Cell* from, const Cell* to);

    // Whether going to the other cell crosses the outline of this cell's tile or of one of its layers.
    bool CrossesEdge(const Cell* to) const;
    static bool CrossesEdge(const GridObjectInstance* instance, int dx, int dy);

    // Appends the cell's own live walls of the given orientations, and answers whether there were any.
    bool GetWalls(std::vector<LayerInstance*>& walls, bool horizontal, bool vertical) const;
    bool HasHostedWalls() const;

    // The carpet that may spread from this cell. The controller is needed only to see through multi-cell boosters.
    LayerType GetCarpetType(GridControl* gridControl) const;
    static LayerType GetCarpetType(const Cell* cell, GridControl* gridControl) {
        return cell ? cell->GetCarpetType(gridControl) : LayerType::None;
    }
    bool HasCarpet(GridControl* gridControl) const { return GetCarpetType(gridControl) != LayerType::None; }
    static bool HasCarpet(const Cell* cell, GridControl* gridControl) { return cell && cell->HasCarpet(gridControl); }
    bool HasObjectiveCarpet(GridControl* gridControl) const;
    bool CanReceiveCarpet() const;

    std::string ToString() const;
    std::string LayersToString() const;

    // The grid's count of changes, which goes up whenever the cell, its tile or its layers change in a way that a
    // reading of the board could see. The cell keeps the count of its own last change, so that a reading taken at
    // a lower count needs to read again only the cells that changed since.
    // The column's count is that of the last change of any of its cells.
    void SetChangeCounter(std::uint64_t* changes, std::uint64_t* columnChanges) {
        m_changes = changes;
        m_columnChanges = columnChanges;
    }
    void NoteChange() const {
        if (m_changes) m_changedAt = *m_columnChanges = ++*m_changes;
    }
    std::uint64_t ChangedAt() const { return m_changedAt; }

private:
    LayerInstance* FindLayerPreventingMatch() const;

    Point m_position;
    bool m_exists;
    bool m_isPassThrough;
    bool m_isCascadeSource;
    int m_initTileGroup = -1;
    int m_spawnerGroup = -1;
    TileInstance* m_tile = nullptr;
    std::vector<LayerInstance*> m_layers;
    std::uint64_t* m_changes = nullptr;
    std::uint64_t* m_columnChanges = nullptr;
    mutable std::uint64_t m_changedAt = 0;
};

}  // namespace quillby::rules
