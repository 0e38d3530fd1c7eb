/*
 * Works out rectangles, corners and flattened transforms for drawing, and reads and writes border
 * widths as records.
 */
#include "engine/render/geometry.h"

namespace quillby::engine {

Vec2 FractionOf(Align align) {
    // The names run in rows of three from the bottom, so TopLeft, 6, gives (0, 2) / 2 = (0, 1).
    return Vec2(int(align) % 3, int(align) / 3) / 2;
}

Corners CornersOf(const Rect& rect) {
    const Vec2 max = rect.Max();
    return {rect.Min(), Vec2(max.x, rect.y), max, Vec2(rect.x, max.y)};
}

Matrix Flatten(const Matrix& matrix) {
    return {matrix.x.XY(), matrix.y.XY(), Vec3::FORWARD, matrix.origin.XY()};
}

Rect BoundsOf(const Matrix& matrix, const Rect& rect) {
    // Absolute values keep the size right when the matrix turns or mirrors: a quarter turn of 4 by
    // 2 gives 2 by 4.
    const Vec2 size{std::abs(matrix.x.x * rect.width) + std::abs(matrix.y.x * rect.height),
                    std::abs(matrix.x.y * rect.width) + std::abs(matrix.y.y * rect.height)};
    return Rect::FromCenter(matrix.TransformPoint(rect.Center()).XY(), size);
}

Rect Intersection(const Rect& first, const Rect& second) {
    const Vec2 min{std::max(first.x, second.x), std::max(first.y, second.y)};
    const Vec2 max{std::min(first.Max().x, second.Max().x), std::min(first.Max().y, second.Max().y)};
    return {min.x, min.y, std::max(max.x - min.x, 0.0f), std::max(max.y - min.y, 0.0f)};
}

}  // namespace quillby::engine

namespace quillby {

void Codec<engine::Border>::Read(engine::Border& border, const Json& json, const ReadOptions&) {
    const auto sides = json.IsNumber() ? std::vector{float(json.AsReal())} : FromJsonValue<std::vector<float>>(json);
    const std::size_t count = sides.size();
    if (count != 1 && count != 2 && count != 4) throw JsonError("expected one, two or four widths");
    // The remainder repeats a short list: [4, 8] gives left 4, bottom 8, right 4, top 8, and a
    // single number fills all sides.
    border = {sides[0], sides[1 % count], sides[2 % count], sides[3 % count]};
}

Json Codec<engine::Border>::Write(const engine::Border& border, const WriteOptions&) {
    return Json::MakeArray({border.left, border.bottom, border.right, border.top});
}

}  // namespace quillby
