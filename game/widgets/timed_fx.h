#pragma once

#include <span>

#include "game/prelude.h"

namespace quillby::game {

// An effect that a popup sets off under one of its objects, a while after it appears.
struct TimedFX {
    static void Describe(Fields<TimedFX>& fields);

    // Returns at once. Effects that are still to come when the host is destroyed never do.
    static void Run(Ref<SceneElement> host, std::span<const TimedFX> effects);

    Ref<SceneObject> source;  // Stored as "template".
    float delay = 0;
    Ref<Transform> parent;
};

}  // namespace quillby::game
