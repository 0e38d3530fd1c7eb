#pragma once

#include <optional>
#include <string_view>

#include "shared/config/board/board_enums.h"
#include "shared/config/board/debug_util.h"
#include "shared/config/board/primitive_hashtable.h"

// Small steps that several elements share.
namespace quillby::rules {

class Cell;
class Gamelogic;
class GridControl;
class TileInstance;

// A setting that names a value of an enumeration, spelt exactly. Any other text is a RulesError.
template <class Enum>
Enum GetEnum(const PrimitiveHashtable& config, std::string_view key) {
    const std::optional<Enum> value = ParseEnum<Enum>(config.GetString(key));
    DebugUtil::AssertTrue(value.has_value(), "Unknown value for {}: {}", key, config.GetString(key));
    return *value;
}

// Hands an object's settings to its view, unless that has been done.
void ReportConfigOnce(Gamelogic& gamelogic, int id, std::optional<PrimitiveHashtable>& config);

// Reports that the tile has come from a cell by a swap that the player did not make, along with what is there now.
void ReportSwap(Gamelogic& gamelogic, const TileInstance* tile, const Cell* from);

// Makes way for another tile. A booster is set off, for which it needs no place in the cell.
void VacateCell(GridControl& gridControl, Cell* cell);

// Destroys the cell's tile, and puts a new one in its place and reports it.
TileInstance* DestroyAndReplaceTile(GridControl& gridControl, Cell* cell, TileType type, bool giveScore);

// One point of damage, with score, to the layer that takes the cell's next hit.
void DamageNextLayer(GridControl& gridControl, const Cell* cell, int damageSourceId);

// Whether a hit on the cell reaches a tile that has hit points left.
bool HasLiveTileToHit(const Cell* cell);

}  // namespace quillby::rules
