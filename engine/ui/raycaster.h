#pragma once

#include "engine/scene/component.h"

namespace quillby::engine {

// Lets pointers reach the canvas on its object, for as long as it is enabled. Without one, a nested canvas does as the
// one above it, a screen canvas can be touched, and a world canvas cannot.
class Raycaster final : public Component {};

}  // namespace quillby::engine
