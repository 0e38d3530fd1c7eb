#pragma once

#include <span>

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

// It draws the path of cells that its object owns.
class ITilePathVisuals {
public:
    virtual ~ITilePathVisuals() = default;
    virtual void CreatePathVisuals(std::span<const Point> path, float zOffset) = 0;
};

}  // namespace quillby::game
