#pragma once

#include <cstdint>

#include "shared/config/board/debug_util.h"

namespace quillby {

// The only source of chance in the rules: a linear congruential generator whose whole state is one integer, so that
// its owner can hash it or seed another generator from it.
class GameRandom {
public:
    static constexpr int RANDOM_MAX = 32767;

    explicit GameRandom(int seed) : m_state(seed) {}

    void SetSeed(int seed) { m_state = seed; }
    // The state after all draws so far, not the seed first given.
    int GetSeed() const { return m_state; }

    // One draw in 0..RANDOM_MAX.
    int Next() {
        m_state = static_cast<int>((static_cast<std::uint32_t>(m_state) * MULTIPLIER + INCREMENT) & STATE_MASK);
        return m_state >> 16;
    }

    // One draw in [min, max). It is made even when min equals max: replays count on it.
    int Range(int min, int max) {
        const std::int64_t span = std::int64_t{max} - min;
        DebugUtil::AssertTrue(span >= 0 && span <= RANDOM_MAX, "Random min max error: {},{}", min, max);
        const int draw = Next();
        return span == 0 ? max : min + draw % static_cast<int>(span);
    }

private:
    static constexpr std::uint32_t MULTIPLIER = 214013;
    static constexpr std::uint32_t INCREMENT = 2531011;
    static constexpr std::uint32_t STATE_MASK = 0x7FFFFFFF;

    int m_state;
};

}  // namespace quillby
