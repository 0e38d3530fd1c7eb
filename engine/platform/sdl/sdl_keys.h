#pragma once

#include <SDL_keycode.h>

#include "engine/input/input.h"

namespace quillby::engine {

// Key::None for a key that the game has no name for.
Key KeyFromSdl(SDL_Keycode code);

}  // namespace quillby::engine
