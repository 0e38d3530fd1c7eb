#pragma once

#include <optional>
#include <vector>

#include "game/board_view/visuals/common/visuals_interfaces.h"
#include "game/prelude.h"
#include "shared/config/board/point.h"

// The events that only one kind of element has. The playback looks for these among the components below the element's
// view, and goes on without the animation where it finds none.
namespace quillby::game {

class TileView;

// A carpet or water cell.
class ISpreadVisuals {
public:
    virtual ~ISpreadVisuals() = default;

    // Grows out of the neighbouring cell `from`, starting `timeOffset` seconds late, `distance` cells from the source.
    virtual Steps Spread(Point from, Point to, float timeOffset, int distance, float speed) = 0;
};

// A wall that gives a little when a tile is pushed against it.
class INudgeVisuals {
public:
    virtual ~INudgeVisuals() = default;

    // `inverse` for a push upwards or to the right.
    virtual void Nudge(bool inverse) = 0;
};

class IFlipboardVisuals {
public:
    virtual ~IFlipboardVisuals() = default;

    virtual void ActivateFlip() = 0;
};

class IDetectorVisuals {
public:
    virtual ~IDetectorVisuals() = default;

    // Raises the alarm.
    virtual void DetectableCrossed() = 0;
};

class IElevatorVisuals {
public:
    // A tile that the elevator pushes out of its way.
    struct TileSwapInfo {
        int id = 0;
        int yOrigin = 0;
    };

    virtual ~IElevatorVisuals() = default;

    virtual Steps Elevate(Point from, Point to, int index, int step, std::vector<TileSwapInfo> tileSwaps) = 0;
};

class IThunderTargetVisuals {
public:
    virtual ~IThunderTargetVisuals() = default;

    virtual Steps CoStrikeAnimation() = 0;
};

// A line blocker.
class ITaserVisual {
public:
    virtual ~ITaserVisual() = default;

    virtual Steps CoTaze(Point to, bool activate) = 0;
};

// A path whose end piece the playback moves along it.
class IShrinkingPathVisuals {
public:
    virtual ~IShrinkingPathVisuals() = default;

    virtual void ChargeChanged(int currentCharge) = 0;
    virtual void ShrinkingStarted(float duration) = 0;
    // The cell that many places along the path from `refPoint`, if it has one.
    virtual std::optional<Point> GetPathPoint(Point refPoint, int deltaIndex) const = 0;
    // In degrees.
    virtual float GetEndPieceRotation(Point prevPoint, Point thisPoint) const = 0;
};

// A path that moves its end piece itself, as a vine and a log shredder do. It also sets the piece's `Position`.
class IEndPieceVisuals {
public:
    virtual ~IEndPieceVisuals() = default;

    // What follows the move waits for it.
    virtual Steps CoShrink(Point to, Ref<TileView> endPieceView, float duration) = 0;
};

}  // namespace quillby::game
