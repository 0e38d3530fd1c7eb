/*
 * Replaces the random markers in a palette with tiles drawn from the tile groups. A first pass
 * over the palette collects the distinct markers of each tile group, then every group draws its
 * tiles, and a second pass writes them into a copy of the palette. Drawing is finished before any
 * replacement starts, so palette entries with the same marker and tile group receive the same
 * tile.
 */
#include "shared/rules/grid_control/random_matchable_groups.h"

#include <array>
#include <memory>

#include "base/ordered_map.h"
#include "shared/config/board/debug_util.h"
#include "shared/config/board/lists.h"

namespace quillby::rules {
namespace {

constexpr std::array RANDOM_MATCHABLE_GROUPS = {TileType::MatchableRandomGroup1, TileType::MatchableRandomGroup2,
                                                TileType::MatchableRandomGroup3, TileType::MatchableRandomGroup4};

// The tile that each marker of one tile group stands for, in the order in which the palette first names the markers.
using RandomMatchableGroup = OrderedMap<TileType, const GroupedTileType*>;

bool IsRandomMatchableGroup(const GroupedTileType& groupedTile) {
    return Contains(RANDOM_MATCHABLE_GROUPS, groupedTile.GetBottomTileType());
}

// Draws without putting back: with three candidates and two markers, the first marker gets one of
// three entries and the second one of the two left. The mapping then points into the tile group,
// which has to outlive it.
void DrawTiles(RandomMatchableGroup& mapping, const RandomTileGroup& tileGroup, GameRandom& random) {
    std::vector<const GroupedTileType*> candidates;
    for (const AllowedNewTile& entry : tileGroup.tiles) {
        if (entry.spawnType != SpawnType::Cascade) candidates.push_back(&entry.runtimeGroupedTile);
    }
    for (auto& [marker, tile] : mapping) {
        DebugUtil::AssertTrue(!candidates.empty(),
                              "More random matchable groups than there are allowed new tiles in the tile group");
        const auto drawn = candidates.begin() + random.Range(0, Count(candidates));
        tile = *drawn;
        candidates.erase(drawn);
    }
}

}  // namespace

std::vector<GroupedTileType> ResolveRandomMatchableGroups(std::span<const GroupedTileType> palette,
                                                          std::span<const RandomTileGroup> tileGroups,
                                                          GameRandom& random) {
    std::vector<RandomMatchableGroup> groups(tileGroups.size());
    for (const GroupedTileType& tile : palette) {
        if (!IsRandomMatchableGroup(tile)) continue;
        DebugUtil::AssertTrue(tile.tileGroup >= 0 && tile.tileGroup < Count(groups),
                              "Invalid random matchable group tile group: {}", tile.ToString());
        // A marker that comes up again lands on the entry it already has, so it causes no second
        // draw. DrawTiles fills in the null.
        groups[tile.tileGroup][tile.GetBottomTileType()] = nullptr;
    }
    for (int index = 0; index < Count(groups); ++index) DrawTiles(groups[index], tileGroups[index], random);

    std::vector<GroupedTileType> resolved(palette.begin(), palette.end());
    for (GroupedTileType& tile : resolved) {
        if (!IsRandomMatchableGroup(tile)) continue;
        const GroupedTileType& drawn = *groups[tile.tileGroup].at(tile.GetBottomTileType());
        // The copied palette still shares its child tiles with the original, so a stack is rebuilt
        // and not changed in place.
        tile = tile.child ? ReplaceBottomChild(tile, drawn) : drawn;
    }
    return resolved;
}

// For A over B over C with replacement X, B has a child and is descended into, while C has none
// and gives way, which yields A over B over X. Each child on the way down is a new object.
GroupedTileType ReplaceBottomChild(GroupedTileType groupedTile, const GroupedTileType& replacementChild) {
    if (const auto& child = groupedTile.child) {
        groupedTile.child = std::make_shared<GroupedTileType>(
            child->child ? ReplaceBottomChild(*child, replacementChild) : replacementChild);
    }
    return groupedTile;
}

}  // namespace quillby::rules
