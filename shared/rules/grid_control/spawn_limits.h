#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "shared/config/board/board_enums.h"
#include "shared/config/board/spawn_settings.h"

namespace quillby::rules {

// Keeps count of how many more tiles of each kind may appear: in the whole level (the total limit), and on the board at
// once (the on-grid limit). A limit with a composite id counts only that exact stack of tiles. A negative limit is
// none.
class SpawnLimits {
public:
    void InitAllowedTileLimit(const GroupedTileType& groupedTile, int totalLimit, int onGridLimit);

    // Whether every tile of the stack has room for `amount` more.
    bool HasRoomFor(const GroupedTileType& groupedTile, int amount) const {
        return !m_hasLimits || HasRoomWithinLimits(groupedTile, amount);
    }
    bool HasLimits() const { return m_hasLimits; }
    bool IsTileSpawnLimitReached(TileType type, int compositeTileTypeId, int amount) const;
    bool IsTileOnGridLimitReached(TileType type, int compositeTileTypeId, int amount) const;
    // How many tiles of the type are on the board; known only for types that the level spawns.
    std::optional<int> GetTrackedCount(TileType type) const { return m_allowedOnGridTileCounts[Slot(type)]; }

    void TileAdded(const GroupedTileType& groupedTile);
    void TileAdded(TileType type, int compositeTileTypeIdOnSpawn, int compositeTileTypeId);
    void TileAddReverted(const GroupedTileType& groupedTile);
    void TileUpdated(TileType type, int prevCompositeTileTypeId, int newCompositeTileTypeId);
    void TileRemoved(TileType type, const GroupedTileType* groupedTile);
    void AddTilesToTotalLimit(TileType type, int compositeTileTypeId, int addAmount);
    void AddTilesToOnGridLimit(TileType type, int compositeTileTypeId, int addAmount);

private:
    enum class FilterType { Spawn, OnGrid };

    static constexpr std::size_t TILE_TYPE_SLOTS = static_cast<std::size_t>(TileType::MaxValue) + 1;

    static std::size_t Slot(TileType type) { return std::min(static_cast<std::size_t>(type), TILE_TYPE_SLOTS - 1); }
    const AllowedNewTileLimit* ResolveLimit(FilterType filterType, TileType type, int compositeTileTypeId) const;
    AllowedNewTileLimit* ResolveLimit(FilterType filterType, TileType type, int compositeTileTypeId);
    void CountTiles(TileType type, int compositeTileTypeIdOnSpawn, int compositeTileTypeId, int added);
    void ChangeTrackedCount(TileType type, int change);

    // HasRoomFor on a level that sets limits.
    bool HasRoomWithinLimits(const GroupedTileType& groupedTile, int amount) const;

    std::vector<AllowedNewTileLimit> m_allowedTileLimits;
    bool m_hasLimits = false;  // most levels have none, and the refill asks for every tile it considers
    std::array<std::optional<int>, TILE_TYPE_SLOTS> m_allowedOnGridTileCounts;
};

}  // namespace quillby::rules
