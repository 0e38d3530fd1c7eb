#pragma once

#include <functional>
#include <span>
#include <vector>

#include "game/prelude.h"
#include "shared/config/board/board_enums.h"
#include "shared/config/board/point.h"

namespace quillby {
class PrimitiveHashtable;
}

// What some visuals can do besides, for `ElementView::GetVisual` to find.
namespace quillby::game {

// It wants the settings of its object's components.
class IReceiveComponentConfigs {
public:
    virtual ~IReceiveComponentConfigs() = default;
    virtual void ReceiveConfig(const PrimitiveHashtable& config) = 0;
};

// Collected objects fly into it.
class IConsumerVisuals {
public:
    virtual ~IConsumerVisuals() = default;
    // Shows what it wants next, and how many.
    virtual Steps SetTarget(ObjectiveType type, int target) = 0;
    virtual Ref<Transform> TweenTarget() const = 0;
    // How many pieces its counter still asks for.
    virtual int PiecesWanted() const = 0;
};

class TilePathViewConfig;

// It draws the path of cells that its object owns.
class ITilePathVisuals {
public:
    virtual ~ITilePathVisuals() = default;
    virtual void CreatePathVisuals(std::span<const Point> path, float zOffset) = 0;
    // The level editor's preview of the same path, for the object `id` on `position`: what it adds to the board is
    // made under `parent`, placed where `pointToPosition` puts a cell, and listed in `objects` for the editor to take
    // away again. `endPiece` is the tile on the path's last cell, if any.
    virtual void CreateEditorVisuals(int id, Point position, std::span<const Point> path,
                                     Ref<TilePathViewConfig> config, Ref<SceneObject> endPiece, Ref<Transform> parent,
                                     std::vector<Ref<SceneObject>>& objects,
                                     const std::function<Vec3(Point)>& pointToPosition) = 0;
};

}  // namespace quillby::game
