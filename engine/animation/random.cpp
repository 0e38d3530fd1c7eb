/*
 * Draws its numbers from one shared generator, so each draw shifts the ones after it, and Seed
 * restarts the sequence for all callers.
 */
#include "engine/animation/random.h"

#include <random>

#include "engine/application.h"
#include "engine/scene/frame_time.h"

namespace quillby::engine {
namespace {

struct Generator {
    std::mt19937 bits{FrameTime::IsFixedStep() ? std::mt19937::default_seed : std::random_device()()};
};

}  // namespace

void Random::Seed(uint32_t seed) {
    Service<Generator>().bits.seed(seed);
}

float Random::Value() {
    // Keeps 24 bits, which a float holds exactly, so rounding can't lift the result to 1.
    return static_cast<float>(Service<Generator>().bits() >> 8) * 0x1p-24f;
}

float Random::Range(float min, float max) {
    return LerpUnclamped(min, max, Value());
}

int Random::Range(int min, int end) {
    if (end <= min) return min;
    return std::uniform_int_distribution(min, end - 1)(Service<Generator>().bits);
}

Vec2 Random::InsideUnitCircle() {
    // Area grows with the square of the radius, so without the root the points would crowd the
    // centre.
    const float radius = std::sqrt(Value());
    return Vec2(radius, 0).Rotated(Range(0.0f, 360.0f));
}

}  // namespace quillby::engine
