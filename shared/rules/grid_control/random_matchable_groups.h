#pragma once

#include <span>
#include <vector>

#include "shared/config/board/grouped_tile_type.h"
#include "shared/config/board/spawn_settings.h"
#include "shared/rules/forward.h"

namespace quillby::rules {

// A layout may say "these cells share a colour" without naming it, with the `MatchableRandomGroup` markers. This draws
// a different tile for each marker of each tile group, and returns the palette with the markers replaced.
std::vector<GroupedTileType> ResolveRandomMatchableGroups(std::span<const GroupedTileType> palette,
                                                          std::span<const RandomTileGroup> tileGroups,
                                                          GameRandom& random);

// The stack with another tile at its bottom. A single tile is returned as it is.
GroupedTileType ReplaceBottomChild(GroupedTileType groupedTile, const GroupedTileType& replacementChild);

}  // namespace quillby::rules
