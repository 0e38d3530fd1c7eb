#pragma once

#include <optional>

#include "game/prelude.h"
#include "shared/config/board/conveyor_belt.h"
#include "shared/config/board/grouped_tile_type.h"
#include "shared/config/board/point.h"
#include "tools/editor/level_editor_level_data.h"

namespace quillby::panels {

using namespace korvel;

// Marks what the level editor shows on a cell of its board, so that the editor's tools read the cell's contents off
// what lies under them rather than work them out from the records again. They do nothing of their own: the editor
// sets them each time it shows the board.

// On a tile's view: the tile as the board holds it.
class LevelEditorTile : public Component {
public:
    GroupedTileType tileType;
    Point position;
};

// On a layer's view.
class LevelEditorLayer : public Component {
public:
    LayerType layerType = LayerType::None;
    Point position;
};

// On each cell of a belt: the belt, and where on it the cell is.
class LevelEditorConveyor : public Component {
public:
    using WarpDirection = editor::LevelEditorConveyor::WarpDirection;

    editor::LevelEditorLevelData::ConveyorBeltConfig conveyorBelt;
    int conveyorIndex = 0;
    int flowIndex = 0;
    ConveyorBelt::FlowTile flowTile;
    WarpDirection warpIn = WarpDirection::None;
    WarpDirection warpOut = WarpDirection::None;
};

// On a cell that the editor marks with something beyond its tile and layers.
class Modifier : public Component {
public:
    NESTED_ENUMERATION(Type, None = 0, RespawningTile = 1);

    Point position;
    Type ModifierType = Type::None;
};

}  // namespace quillby::panels
