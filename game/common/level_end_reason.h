#pragma once

#include "base/record/enumeration.h"

namespace quillby::game {

// Why the player came back from a level. It has a header of its own so that events and popups can name it without
// the scene.
ENUMERATION(LevelEndReason, None = 0, Completed = 1, Failed = 2, Exited = 3);

}  // namespace quillby::game
