/*
 * Turns a cell's neighbourhood into outline pieces. Around samples the eight neighbours through
 * the caller's predicate, and the choosing functions work on that result alone: EdgesOf reduces it
 * to one value per quarter, ChooseClouds builds on those values, and ChoosePanel reads just the
 * four straight sides.
 */
#include "game/board_view/visuals/layers/open_sides.h"

#include <algorithm>

namespace quillby::game {

OpenSides OpenSides::Around(Point cell, const std::function<bool(Point)>& isOutside) {
    const auto at = [&](int dx, int dy) { return isOutside(cell + Point{dx, dy}); };
    // Clockwise from the top, in the order of the struct's fields, with y growing upwards.
    return {at(0, 1), at(1, 1), at(1, 0), at(1, -1), at(0, -1), at(-1, -1), at(-1, 0), at(-1, 1)};
}

OpenSides OpenSides::OfArea(Point cell, std::span<const Point> area) {
    return Around(cell, [area](Point neighbour) { return std::ranges::find(area, neighbour) == area.end(); });
}

EdgesClockWise EdgesOf(CornerSlot slot, const OpenSides& open) {
    // The top is repeated at the end so that the last quarter needs no wrap-around: TL starts at 6
    // and reads left, topLeft and top. The indexing relies on the order of CornerSlot.
    const std::array clockwise{open.top,        open.topRight, open.right,   open.bottomRight, open.bottom,
                               open.bottomLeft, open.left,     open.topLeft, open.top};
    const size_t start = 2 * static_cast<size_t>(slot);
    const bool first = clockwise[start];
    const bool second = clockwise[start + 2];
    // The diagonal matters only when both sides are closed.
    if (first) return second ? EdgesClockWise::Both : EdgesClockWise::First;
    if (second) return EdgesClockWise::Second;
    return clockwise[start + 1] ? EdgesClockWise::Inner : EdgesClockWise::None;
}

std::array<CloudChoice, 24> ChooseClouds(const OpenSides& open) {
    using enum CloudPiece;
    const EdgesClockWise rightBottom = EdgesOf(CornerSlot::BR, open);
    const EdgesClockWise rightTop = EdgesOf(CornerSlot::TR, open);
    const EdgesClockWise leftBottom = EdgesOf(CornerSlot::BL, open);
    const EdgesClockWise leftTop = EdgesOf(CornerSlot::TL, open);
    // A quarter with only its first side open shows none of its own four pieces; with only its
    // second open, it shows the gap piece if the diagonal is open too.
    return {{
        {RightBottomInnerCorner, rightBottom == EdgesClockWise::Inner},
        {RightBottomOutCorner, rightBottom == EdgesClockWise::Both},
        {RightBottomMiddle, rightBottom == EdgesClockWise::None},
        {RightTopInnerCorner, rightTop == EdgesClockWise::Inner},
        {RightTopOutCorner, rightTop == EdgesClockWise::Both},
        {RightTopMiddle, rightTop == EdgesClockWise::None},
        {LeftBottomInnerCorner, leftBottom == EdgesClockWise::Inner},
        {LeftBottomOutCorner, leftBottom == EdgesClockWise::Both},
        {LeftBottomMiddle, leftBottom == EdgesClockWise::None},
        {LeftTopInnerCorner, leftTop == EdgesClockWise::Inner},
        {LeftTopOutCorner, leftTop == EdgesClockWise::Both},
        {LeftTopMiddle, leftTop == EdgesClockWise::None},
        {RightBottomGap, rightBottom == EdgesClockWise::Second && open.bottomRight},
        {RightTopGap, rightTop == EdgesClockWise::Second && open.topRight},
        {LeftTopGap, leftTop == EdgesClockWise::Second && open.topLeft},
        {LeftBottomGap, leftBottom == EdgesClockWise::Second && open.bottomLeft},
        {TopGap, !open.top},
        {TopEdge, open.top},
        {BottomGap, !open.bottom},
        {BottomEdge, open.bottom},
        {LeftGap, !open.left},
        {LeftEdge, open.left},
        {RightGap, !open.right},
        {RightEdge, open.right},
    }};
}

PanelChoice ChoosePanel(const OpenSides& open) {
    using enum PanelShape;
    // A row for each way of joining up and down; a column for joining neither side, right, left, and both.
    static constexpr PanelChoice PANELS[4][4] = {
        {{One, 0}, {Cap, -90}, {Cap, 90}, {Straight, 90}},
        {{Cap, 180}, {Clockwise, 0}, {CounterClockwise, 0}, {StraightCrossLeft, 90}},
        {{Cap, 0}, {Clockwise, 90}, {CounterClockwise, -90}, {StraightCrossRight, 90}},
        {{Straight, 0}, {StraightCrossRight, 0}, {StraightCrossLeft, 0}, {Center, 0}},
    };
    // Each index is a two-bit number. A cell joined above and to the right has row 2 and column 1,
    // which gives Clockwise turned by 90.
    return PANELS[2 * !open.top + !open.bottom][2 * !open.left + !open.right];
}

}  // namespace quillby::game
