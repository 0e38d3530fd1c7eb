#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "framework/runtime/steps.h"

namespace quillby::korvel {

// What a `Routine` handle and the runner share. Nothing else needs this header.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    bool HasLostHost() const { return !host || (enabledSpan != 0 && !IsOwnerStillEnabled()); }
    bool IsOwnerStillEnabled() const;

    // Marks it finished and lets go of its code, unless that code is running right now.
    void Finish();

    // What a waiting routine is asked each frame comes first.
    bool isFinished = false;
    bool isExecuting = false;
    int enabledSpan = 0;  // For a routine that ends when `owner` is disabled: the owner's EnableCount at the start.
    Ref<SceneObject> host;
    Clock* clock = nullptr;
    Yield current;

    Steps steps;
    const char* description = "";
    Ref<Component> owner;
    Pin ownerPin;
    std::string id;
    std::weak_ptr<RoutineState> parent;
    int yieldCount = 0;
};

}  // namespace quillby::korvel
