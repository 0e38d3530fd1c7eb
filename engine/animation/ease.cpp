/*
 * Turns linear progress into eased progress. ApplyEase settles the ends and the special cases
 * first, then builds the Out and InOut forms of a family by mirroring its EaseIn, so that one
 * formula serves all three.
 */
#include "engine/animation/ease.h"

#include <cmath>

#include "engine/math.h"

namespace quillby::engine {
namespace {

// In the order of the enumeration, where each has an In, an Out and an InOut.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };

float BounceOut(float t) {
    // 7.5625 is 2.75 squared, which makes the arcs meet. At t = 1 / 2.75 the first reaches 1, and
    // the second starts from 0.25 + 0.75 = 1.
    const auto arc = [t](float middle, float top) { return 7.5625f * (t - middle) * (t - middle) + top; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

float EaseIn(Family family, float t) {
    constexpr float OVERSHOOT = 1.70158f;
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * PI / 2);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Expo: return std::exp2(10 * t - 10);
        case Family::Circ: return 1 - std::sqrt(1 - t * t);
        case Family::Back: return t * t * ((OVERSHOOT + 1) * t - OVERSHOOT);
        case Family::Elastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * 2 * PI / 3);
        case Family::Bounce: return 1 - BounceOut(1 - t);
    }
    return t;
}

float Punch(float t) {
    constexpr float FIRST_PEAK = 0.4815f;
    // Two full waves that die away. The division lifts the first peak to about 1, and 1 - t brings
    // the end to 0.
    return std::sin(4 * PI * t) * std::exp(-6 * t) * (1 - t) / FIRST_PEAK;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    // The ends skip the formulas, since some miss them: Expo would start at 2^-10 instead of 0.
    if (t <= 0) return 0;
    if (t >= 1) return ease == Ease::Punch ? 0 : 1;
    if (ease == Ease::Linear) return t;
    if (ease == Ease::Step) return 0;
    if (ease == Ease::Punch) return Punch(t);

    // OutQuad has index 4: 4 / 3 = 1 is Quad and 4 % 3 = 1 is Out. At t = 0.5 it gives 1 - 0.25 =
    // 0.75.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto family = static_cast<Family>(index / 3);
    if (index % 3 == 0) return EaseIn(family, t);
    if (index % 3 == 1) return 1 - EaseIn(family, 1 - t);
    return t < 0.5f ? EaseIn(family, 2 * t) / 2 : 1 - EaseIn(family, 2 - 2 * t) / 2;
}

}  // namespace quillby::engine
