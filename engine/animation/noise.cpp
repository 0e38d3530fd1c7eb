/*
 * Computes gradient noise on a grid of unit cells by blending the heights of four corner slopes. A
 * slope's direction depends on the corner's coordinates alone, so neighbouring cells agree along
 * their shared edge and no state is kept.
 */
#include "engine/animation/noise.h"

#include <cmath>
#include <cstdint>

#include "engine/math.h"

namespace quillby::engine {
namespace {

// The height at `offset` of the slope that belongs to a corner of the grid.
float Slope(int64_t cornerX, int64_t cornerY, Vec2 offset) {
    uint32_t hash = static_cast<uint32_t>(cornerX) * 0x9e3779b1u ^ static_cast<uint32_t>(cornerY) * 0x85ebca77u;
    hash = (hash ^ hash >> 15) * 0xc2b2ae3du + 0x27d4eb2fu;
    // The top 8 bits of the hash choose one of 256 directions: 64 is a quarter turn.
    const float angle = static_cast<float>(hash >> 24) * (2 * PI / 256);
    return std::cos(angle) * offset.x + std::sin(angle) * offset.y;
}

float Fade(float t) {
    // It is flat at 0 and at 1, so cells join without a crease.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace

float PerlinNoise(float x, float y) {
    constexpr float TO_HALF_UNIT = 0.7071f;
    // Floor and not a plain cast, which would round toward zero: -0.3 lies in cell -1, at 0.7.
    const auto left = static_cast<int64_t>(std::floor(x));
    const auto bottom = static_cast<int64_t>(std::floor(y));
    const Vec2 inCell(x - std::floor(x), y - std::floor(y));
    const auto row = [&](int up) {
        return Lerp(Slope(left, bottom + up, inCell - Vec2(0, up)), Slope(left + 1, bottom + up, inCell - Vec2(1, up)),
                    Fade(inCell.x));
    };
    return 0.5f + TO_HALF_UNIT * Lerp(row(0), row(1), Fade(inCell.y));
}

}  // namespace quillby::engine
