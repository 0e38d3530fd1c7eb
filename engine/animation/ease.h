#pragma once

#include "base/record/enumeration.h"

namespace quillby::engine {

// How a change is spread over its time: the Penner curves, Step (holds the start until the very end), and Punch
// (kicks out to 1, shakes, and settles back on 0).
ENUMERATION(Ease, Linear, Step, Punch, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
            InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
            InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce,
            OutBounce, InOutBounce);

// The eased progress at `t`, which is clamped to [0, 1]. The ends are exact.
float ApplyEase(Ease ease, float t);

}  // namespace quillby::engine
