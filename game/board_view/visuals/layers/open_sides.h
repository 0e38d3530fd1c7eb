#pragma once

#include <array>
#include <functional>
#include <span>

#include "base/record/record.h"
#include "shared/config/board/point.h"

namespace quillby::game {

// Towards which of its eight neighbours a cell's region ends. The functions below choose outline pieces from it.
struct OpenSides {
    bool top = false;
    bool topRight = false;
    bool right = false;
    bool bottomRight = false;
    bool bottom = false;
    bool bottomLeft = false;
    bool left = false;
    bool topLeft = false;

    static OpenSides Around(Point cell, const std::function<bool(Point)>& isOutside);
    static OpenSides OfArea(Point cell, std::span<const Point> area);
};

// The quarters of a cell, clockwise.
ENUMERATION(CornerSlot, TR, BR, BL, TL);
// Which of a quarter's two sides are open, taken clockwise. Inner is neither, but the diagonal between them.
ENUMERATION(EdgesClockWise, None, First, Second, Both, Inner);

EdgesClockWise EdgesOf(CornerSlot slot, const OpenSides& open);

// An edge runs on into the next cell only if the region goes on there, and has an edge on the same side.
constexpr bool IsEdgeCapped(bool isNeighbourOpen, bool isDiagonalOpen) {
    return isNeighbourOpen || !isDiagonalOpen;
}

ENUMERATION(CloudPiece, LeftEdge, RightEdge, TopEdge, BottomEdge, LeftTopOutCorner, RightTopOutCorner,
            RightBottomOutCorner, LeftBottomOutCorner, LeftTopInnerCorner, RightTopInnerCorner, RightBottomInnerCorner,
            LeftBottomInnerCorner, LeftTopGap, RightTopGap, RightBottomGap, LeftBottomGap, LeftGap, RightGap, TopGap,
            BottomGap, LeftTopMiddle, RightTopMiddle, RightBottomMiddle, LeftBottomMiddle, LeftTopInnerCornerCross,
            RightTopInnerCornerCross, RightBottomInnerCornerCross, LeftBottomInnerCornerCross);

struct CloudChoice {
    CloudPiece piece;
    bool isShown;
};

// Every piece of a mist cell but the crosses.
std::array<CloudChoice, 24> ChooseClouds(const OpenSides& open);

ENUMERATION(PanelShape, One, Cap, Straight, Clockwise, CounterClockwise, StraightCrossRight, StraightCrossLeft, Center);

struct PanelChoice {
    PanelShape shape;
    float rotation;

    bool operator==(const PanelChoice&) const = default;
};

// Unturned, a cap joins upwards, a straight up and down, and the others down and to the side that they name.
PanelChoice ChoosePanel(const OpenSides& open);

}  // namespace quillby::game
