#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "engine/math.h"

namespace quillby::engine {

// Chance for presentation: delays, scatter, which song comes next. The rules have a generator of their own, so
// nothing drawn here can change a level. Under a fixed time step every application draws the same numbers.
class Random {
public:
    static void Seed(uint32_t seed);

    // From 0 up to 1.
    static float Value();
    static float Range(float min, float max);
    // `end` itself is never drawn, unless the range is empty.
    static int Range(int min, int end);
    static Vec2 InsideUnitCircle();

    template <class List>
    static const auto& Pick(const List& list) {
        if (std::empty(list)) throw std::out_of_range("There is nothing to pick from");
        return list[Range(0, static_cast<int>(std::size(list)))];
    }
};

}  // namespace quillby::engine
