/*
 * Numbers the types of level, with None as zero.
 */
#pragma once

#include "base/record/enumeration.h"

namespace quillby::game {

ENUMERATION(LevelType, None = 0, Normal = 1);

}  // namespace quillby::game
