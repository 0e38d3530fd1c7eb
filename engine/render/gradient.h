#pragma once

#include <vector>

#include "base/record/record.h"
#include "engine/math.h"

namespace quillby::engine {

// Colours along a way from 0 to 1; white when it has no keys.
// In records: one colour, a list of evenly spaced colours, or a list of [time, colour] pairs.
struct Gradient {
    struct Key {
        float time = 0;
        Color color;
    };

    std::vector<Key> keys;  // In order of time.

    Color Evaluate(float time) const;
};

}  // namespace quillby::engine

template <>
struct quillby::Codec<quillby::engine::Gradient> {
    static void Read(engine::Gradient& gradient, const Json& json, const ReadOptions& options);
    static Json Write(const engine::Gradient& gradient, const WriteOptions& options);
};
