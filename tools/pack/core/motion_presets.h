#pragma once

#include "base/record/json.h"

namespace quillby::pack {

// Writes out the presets that a player's `clips` use. A clip is a preset's name, or a mapping whose "use" names one
// preset or a list of them; the clip's own members win over theirs. Throws a JsonError for an unknown preset.
void ExpandMotionPresets(Json& clips, const Json& presets);

}  // namespace quillby::pack
