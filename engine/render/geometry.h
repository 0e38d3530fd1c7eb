#pragma once

#include <array>

#include "base/record/record.h"
#include "engine/math.h"

namespace quillby::engine {

inline constexpr Rect UNIT_RECT{0, 0, 1, 1};

// A width for each side of a rectangle. In records: one number, [horizontal, vertical] or [left, bottom, right, top].
struct Border {
    float left = 0, bottom = 0, right = 0, top = 0;

    Vec2 Low() const { return {left, bottom}; }
    Vec2 High() const { return {right, top}; }
    Vec2 Total() const { return Low() + High(); }
    Border Scaled(Vec2 by) const { return {left * by.x, bottom * by.y, right * by.x, top * by.y}; }
    Rect Inset(const Rect& rect) const { return Rect::FromMinMax(rect.Min() + Low(), rect.Max() - High()); }
    bool operator==(const Border&) const = default;
};

ENUMERATION(Align, BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight);

// From (0, 0) at the bottom left to (1, 1) at the top right.
Vec2 FractionOf(Align align);

// Counter-clockwise from the bottom left.
using Corners = std::array<Vec2, 4>;
Corners CornersOf(const Rect& rect);

// The transformation as the camera sees it, with depth left out.
Matrix Flatten(const Matrix& matrix);
// The upright rectangle around a transformed one.
Rect BoundsOf(const Matrix& matrix, const Rect& rect);
// Without area when the two do not meet.
Rect Intersection(const Rect& first, const Rect& second);

}  // namespace quillby::engine

template <>
struct quillby::Codec<quillby::engine::Border> {
    static void Read(engine::Border& border, const Json& json, const ReadOptions& options);
    static Json Write(const engine::Border& border, const WriteOptions& options);
};
