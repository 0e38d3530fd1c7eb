#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shared/board/grid_object_instance.h"
#include "shared/board/tile.h"
#include "shared/config/board/grouped_tile_type.h"

namespace quillby::rules {

// How a tile last arrived in its cell during the current step.
struct TileMovementInfo {
    enum class MovementType { None, Swap, Cascade };

    MovementType type = MovementType::None;
    int step = 0;

    static TileMovementInfo Swap() { return {MovementType::Swap, 0}; }
    static TileMovementInfo Cascade(int step) { return {MovementType::Cascade, step}; }
};

// A tile that has moved across the outline of a multi-cell shape.
struct EdgeCrossingArg {
    TileInstance* instance = nullptr;
    Cell* from = nullptr;
    Cell* to = nullptr;
};

// A live tile. A cell holds at most one.
class TileInstance final : public GridObjectInstance {
public:
    TileInstance* AsTile() override { return this; }

    // Gives the instance a definition, and a copy of the description that it was made from.
    void SetTile(Gamelogic* gamelogic, const rules::Tile* tile, const GroupedTileType* groupedTile = nullptr);
    const rules::Tile* Tile() const { return m_tile; }
    TileType Type() const { return m_tile->Type(); }

    // Null for a placeholder and for the further parts of a multi-cell tile.
    const GroupedTileType* GroupedTile() const { return m_groupedTile ? &*m_groupedTile : nullptr; }
    GroupedTileType* GroupedTile() { return m_groupedTile ? &*m_groupedTile : nullptr; }
    void SetGroupedTile(GroupedTileType groupedTile) { m_groupedTile = std::move(groupedTile); }
    // The tile that this one frames, or null.
    const GroupedTileType* Child() const { return m_groupedTile ? m_groupedTile->child.get() : nullptr; }
    int CompositeTileTypeId() const { return m_groupedTile ? m_groupedTile->CompositeTileTypeId() : -1; }
    int TileGroup() const { return m_tileGroup; }
    void SetTileGroup(int tileGroup) { m_tileGroup = tileGroup; }

    MatchGroup Group() const { return m_matchGroup; }
    // Fails unless the definition can change group.
    void SetGroup(MatchGroup group);
    bool MatchesWith(const TileInstance* other) const {
        return m_tile->CanBeMatched() && other->m_tile->CanBeMatched() &&
               MatchGroupsMatch(m_matchGroup, other->m_matchGroup);
    }
    bool IsMatchingPrevented() const { return m_cell && m_cell->LayerPreventsMatching(); }
    // The definition's, kept here because matching and falling ask them of every cell.
    bool CanBeMatched() const { return m_canBeMatched; }
    bool IsMultiColorKind() const { return m_isMultiColorKind; }
    bool CanCascade() const { return m_canCascade; }
    bool BlocksCascade() const { return m_blocksCascade; }
    bool IsTargetingPrevented() const { return m_cell && m_cell->LayerPreventsTargeting(); }

    // These three are known from OnCreated on.
    bool IsBooster() const { return m_isBooster; }
    bool IsRescuable() const { return m_isRescuable; }
    bool IsDetectable() const { return m_isDetectable; }
    bool IsRegularBooster() const { return m_isBooster && !IsBreakable(); }
    bool IsTriggering() const;
    bool IsTriggeringBooster() const { return IsTriggering(); }
    bool IsRegularMatchable() const { return !PreventsLayerDamage() && !m_isRescuable && !m_isBooster; }
    bool PreventsLayerDamage() const { return m_tile->PreventsLayerDamage() || IsBreakable(); }

    bool IsLocked() const { return m_isLocked; }
    void Lock() { m_isLocked = true; }

    int ChildObjectiveValue() const;
    TileType ObjectiveForTargeting() const;
    // The colours still to be hit, for a tile that holds coloured items.
    const std::vector<MatchGroup>& RemainingItemGroups() const { return m_remainingItemGroups; }

    using GridObjectInstance::MoveTo;
    // Moves without events and records how.
    void MoveTo(rules::Cell* cell, TileMovementInfo movement);
    // Changes places with the target's tile, if any. Components are not told.
    void Swap(rules::Cell* targetCell, bool recordMovement);
    void RemoveFromGrid();
    // Of type None when the tile has not moved.
    const TileMovementInfo& Movement() const { return m_movement; }
    void ClearMovement() { m_movement = {}; }

    bool Damage(Gamelogic& gamelogic, int amount, MatchGroup damageGroup, int damageSourceId) override;

    // Set once the board's controller has put the tile on its list for disposal, which it leaves only when released.
    bool isDisposalPending = false;

    void OnCreated(Gamelogic* gamelogic) override;
    void OnBeforeDispose(Gamelogic* gamelogic) override;
    void Dispose(Gamelogic* gamelogic) override;
    std::string ToString() const override;

private:
    void OnLeaveCell(rules::Cell* cell, bool triggerEvents) override;
    void OnEnterCell(rules::Cell* cell, bool triggerEvents) override;

    const rules::Tile* m_tile = nullptr;
    MatchGroup m_matchGroup = MatchGroup::None;
    bool m_canBeMatched = false;
    bool m_isMultiColorKind = false;
    bool m_canCascade = false;
    bool m_blocksCascade = false;
    bool m_isBooster = false;
    bool m_isRescuable = false;
    bool m_isDetectable = false;
    bool m_isLocked = false;
    TileMovementInfo m_movement;
    int m_tileGroup = -1;
    std::optional<GroupedTileType> m_groupedTile;
    std::vector<MatchGroup> m_remainingItemGroups;
};

}  // namespace quillby::rules
