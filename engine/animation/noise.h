#pragma once

namespace quillby::engine {

// Smooth noise from about 0 to 1, with one feature to a unit. The same point always gives the same value.
float PerlinNoise(float x, float y);

}  // namespace quillby::engine
