#pragma once

#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"

namespace quillby::rules {

class Cell;
class Grid;
class LayerInstance;

// Blinders: a line of layers that runs out from a root and is shortened from its tail. The inverse kinds run leftwards
// or downwards.
namespace Blinders {

enum class BlinderType { None, Normal, Root };
enum class Direction { None, Horizontal, Vertical };
enum class DirectionSign { None, Plus, Minus };

constexpr bool IsBlinder(LayerType type) {
    return type >= LayerType::BlindersHz && type <= LayerType::BlindersVtInv;
}
BlinderType GetBlinderType(LayerType type);
Direction GetBlinderDirection(LayerType type);
DirectionSign GetBlinderDirectionSign(LayerType type);
Point DirectionToPoint(Direction direction, DirectionSign sign = DirectionSign::Plus);
// The step away from the root.
Point BlinderTypeToPoint(LayerType type);

// Null for no cell, or a cell without one.
LayerInstance* GetBlinderLayer(const Cell* cell);

// Links every root in the row or column of the sample's blinder to its line again.
void ResetBlinderConnections(Grid& grid, const Cell* sample);
// Shortens the line that a damaged blinder belongs to.
void RemoveTail(Grid& grid, const LayerInstance* blinder);
// The variant of a blinder that continues the line next to the cell, for the level editor.
LayerType GetEditorOverrideLayerType(const Grid& grid, const Cell* cell, LayerType type);

}  // namespace Blinders

}  // namespace quillby::rules
