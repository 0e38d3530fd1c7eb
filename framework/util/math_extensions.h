#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/math.h"
#include "framework/runtime/engine_names.h"

// What engine/math.h leaves out. `WithX`, `WithAlpha` and `Rotated` are members there.
namespace quillby::korvel {

namespace RectExtensions {

// Nothing for rectangles that are apart or only touch.
inline std::optional<Rect> Intersection(const Rect& first, const Rect& second) {
    if (!first.Overlaps(second)) return std::nullopt;
    return Rect::FromMinMax({std::max(first.x, second.x), std::max(first.y, second.y)},
                            {std::min(first.Max().x, second.Max().x), std::min(first.Max().y, second.Max().y)});
}

}  // namespace RectExtensions

namespace ColorExtensions {

constexpr Color WithR(Color color, float red) {
    return {red, color.g, color.b, color.a};
}
constexpr Color WithG(Color color, float green) {
    return {color.r, green, color.b, color.a};
}
constexpr Color WithB(Color color, float blue) {
    return {color.r, color.g, blue, color.a};
}

// The largest difference in any channel.
inline float Distance(Color color, Color other) {
    const Color difference = color - other;
    return std::max({std::abs(difference.r), std::abs(difference.g), std::abs(difference.b), std::abs(difference.a)});
}

}  // namespace ColorExtensions

namespace VectorExtensions {

constexpr Vec3 WithXY(Vec3 vector, float x, float y) {
    return {x, y, vector.z};
}
constexpr Vec3 WithXZ(Vec3 vector, float x, float z) {
    return {x, vector.y, z};
}
constexpr Vec3 WithYZ(Vec3 vector, float y, float z) {
    return {vector.x, y, z};
}

}  // namespace VectorExtensions
}  // namespace quillby::korvel
