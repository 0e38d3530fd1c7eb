/*
 * Tracks how many more tiles may appear by lowering the stored limits as tiles are added and
 * raising them as tiles go. The limits are set up first; after that the queries and the updates
 * find their entry through the same ResolveLimit, so a tile is charged to the limit it was checked
 * against. Beside the limits runs a plain count of tiles per type, which the same add and remove
 * calls keep up to date. Stacks are handled level by level, from the top tile down through its
 * children.
 */
#include "shared/rules/grid_control/spawn_limits.h"

#include <utility>

#include "shared/config/board/debug_util.h"

namespace quillby::rules {

// Zero is a real limit and sets m_hasLimits; an entry with two negative limits does not, but its
// types are still tracked. Tracking starts at 0 for each level of the stack, and a type that an
// earlier entry already tracks keeps its count.
void SpawnLimits::InitAllowedTileLimit(const GroupedTileType& groupedTile, int totalLimit, int onGridLimit) {
    m_allowedTileLimits.emplace_back(groupedTile, totalLimit, onGridLimit);
    m_hasLimits = m_hasLimits || totalLimit >= 0 || onGridLimit >= 0;
    for (const GroupedTileType* level = &groupedTile; level; level = level->child.get()) {
        std::optional<int>& count = m_allowedOnGridTileCounts[Slot(level->type)];
        if (!count) count = 0;
    }
}

// The first entry of the type decides, even when it sets no such limit.
const AllowedNewTileLimit* SpawnLimits::ResolveLimit(FilterType filterType, TileType type,
                                                     int compositeTileTypeId) const {
    if (!m_hasLimits || type == TileType::None) return nullptr;
    for (const AllowedNewTileLimit& limit : m_allowedTileLimits) {
        if (limit.groupedTile.type != type) continue;
        if (!(filterType == FilterType::Spawn ? limit.HasTotalLimit() : limit.HasOnGridLimit())) return nullptr;
        const int limitedStack = limit.groupedTile.CompositeTileTypeId();
        // An entry without a composite id fits any stack of its type. If the first entry is for
        // stack 7 and the second has no id, a query for stack 9 passes over the first and gets the
        // second. Null means that nothing restricts the tile.
        if (limitedStack <= 0 || limitedStack == compositeTileTypeId) return &limit;
    }
    return nullptr;
}

AllowedNewTileLimit* SpawnLimits::ResolveLimit(FilterType filterType, TileType type, int compositeTileTypeId) {
    // Both overloads share one search. The entry found belongs to this non-const object, so
    // casting the const away is well defined.
    return const_cast<AllowedNewTileLimit*>(std::as_const(*this).ResolveLimit(filterType, type, compositeTileTypeId));
}

bool SpawnLimits::HasRoomWithinLimits(const GroupedTileType& groupedTile, int amount) const {
    for (const GroupedTileType* level = &groupedTile; level; level = level->child.get()) {
        if (IsTileSpawnLimitReached(level->type, level->CompositeTileTypeIdOnSpawn(), amount) ||
            IsTileOnGridLimitReached(level->type, level->CompositeTileTypeId(), amount)) {
            return false;
        }
    }
    return true;
}

// The limit holds what is left: with 2 left, an amount of 2 still fits and an amount of 3 does
// not.
bool SpawnLimits::IsTileSpawnLimitReached(TileType type, int compositeTileTypeId, int amount) const {
    const AllowedNewTileLimit* limit = ResolveLimit(FilterType::Spawn, type, compositeTileTypeId);
    return limit && limit->TotalLimit() < amount;
}

bool SpawnLimits::IsTileOnGridLimitReached(TileType type, int compositeTileTypeId, int amount) const {
    const AllowedNewTileLimit* limit = ResolveLimit(FilterType::OnGrid, type, compositeTileTypeId);
    return limit && limit->OnGridLimit() < amount;
}

void SpawnLimits::AddTilesToTotalLimit(TileType type, int compositeTileTypeId, int addAmount) {
    if (AllowedNewTileLimit* limit = ResolveLimit(FilterType::Spawn, type, compositeTileTypeId)) {
        limit->SetTotalLimit(limit->TotalLimit() + addAmount);
    }
}

void SpawnLimits::AddTilesToOnGridLimit(TileType type, int compositeTileTypeId, int addAmount) {
    if (AllowedNewTileLimit* limit = ResolveLimit(FilterType::OnGrid, type, compositeTileTypeId)) {
        limit->SetOnGridLimit(limit->OnGridLimit() + addAmount);
    }
}

void SpawnLimits::TileAdded(const GroupedTileType& groupedTile) {
    for (const GroupedTileType* level = &groupedTile; level; level = level->child.get()) {
        TileAdded(level->type, level->CompositeTileTypeIdOnSpawn(), level->CompositeTileTypeId());
    }
}

void SpawnLimits::TileAdded(TileType type, int compositeTileTypeIdOnSpawn, int compositeTileTypeId) {
    DebugUtil::AssertTrue(type != TileType::None, "Invalid new tile type");
    CountTiles(type, compositeTileTypeIdOnSpawn, compositeTileTypeId, 1);
}

// Undoes TileAdded in full, giving back the total limit as well, which TileRemoved leaves spent.
void SpawnLimits::TileAddReverted(const GroupedTileType& groupedTile) {
    for (const GroupedTileType* level = &groupedTile; level; level = level->child.get()) {
        CountTiles(level->type, level->CompositeTileTypeIdOnSpawn(), level->CompositeTileTypeId(), -1);
    }
}

// The tile stays on the board with the same type, so only the on-grid limits move: the old stack
// gets a place back and the new one loses one. The total limit and the tracked count are
// untouched.
void SpawnLimits::TileUpdated(TileType type, int prevCompositeTileTypeId, int newCompositeTileTypeId) {
    AddTilesToOnGridLimit(type, prevCompositeTileTypeId, 1);
    AddTilesToOnGridLimit(type, newCompositeTileTypeId, -1);
}

void SpawnLimits::TileRemoved(TileType type, const GroupedTileType* groupedTile) {
    DebugUtil::AssertTrue(type != TileType::None, "Invalid new tile type");
    // Without a stack the id is -1, which only fits entries that have no composite id. The total
    // limit covers the whole level, so a removal does not refill it.
    AddTilesToOnGridLimit(type, groupedTile ? groupedTile->CompositeTileTypeId() : -1, 1);
    ChangeTrackedCount(type, -1);
}

// A random marker is counted later, as the tile that is chosen for it.
void SpawnLimits::CountTiles(TileType type, int compositeTileTypeIdOnSpawn, int compositeTileTypeId, int added) {
    if (type == TileType::MatchableRandom || type == TileType::MatchableRandomNonMatching) return;
    // Limits hold what remains and the tracked count holds what is there, so they move in opposite
    // directions: adding one tile turns a limit of 5 into 4 and a count of 3 into 4.
    AddTilesToTotalLimit(type, compositeTileTypeIdOnSpawn, -added);
    AddTilesToOnGridLimit(type, compositeTileTypeId, -added);
    ChangeTrackedCount(type, added);
}

// Types without a count stay unknown, and the count stops at 0 when more tiles are removed than
// were counted.
void SpawnLimits::ChangeTrackedCount(TileType type, int change) {
    std::optional<int>& count = m_allowedOnGridTileCounts[Slot(type)];
    if (count) count = std::max(0, *count + change);
}

}  // namespace quillby::rules
