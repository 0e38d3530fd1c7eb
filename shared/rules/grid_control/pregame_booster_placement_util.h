#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "shared/config/board/level_configuration.h"
#include "shared/rules/forward.h"

namespace quillby::rules {

// A cell set aside for one type of pre-game booster. A cell that serves two types has two entries.
struct PreGameBoosterCell {
    Cell* cell = nullptr;
    TileType type = TileType::None;
};

// Reads a level's table of where the boosters that the player brings are to stand.
namespace PregameBoosterPlacementUtil {

inline constexpr std::string_view GENERIC_PLACEMENT_ID = "genericPregameBoosterPlacement";

// Points that are no part of the playing field are left out.
std::vector<PreGameBoosterCell> GetPreGameBoosterCells(const Grid& grid,
                                                       std::span<const PreGameBoosterPlacement> placements);

// Takes the first cell set aside for the type, which then serves no other. Null when there is none.
Cell* NextCellForTileType(TileType tileType, std::vector<PreGameBoosterCell>& predefinedCells);

}  // namespace PregameBoosterPlacementUtil
}  // namespace quillby::rules
