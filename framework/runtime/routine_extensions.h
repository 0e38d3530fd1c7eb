#pragma once

#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "framework/runtime/steps.h"

// Starting and stopping routines. The host is a scene object, or a component that stands for its object:
//
//     m_blink = RunRoutine(this, CoBlink(3));
//     Invoke(this, [this] { Hide(); }, 2.0f);
//
// A routine runs up to its first wait inside the start call. It keeps running while its host is inactive and ends when
// the host's object is destroyed; the memory of a component given as the host is kept until then. Without a clock it
// runs on "Default". What it throws is logged and ends it alone.
namespace quillby::korvel {
inline namespace RoutineExtensions {

Routine RunRoutine(Ref<SceneElement> host, Steps steps, Clock* clock = nullptr, std::string id = {});
Routine RunRoutine(Ref<SceneElement> host, Steps steps, std::string id);

// The other kind: it runs on the engine's time, whatever the clocks do, and ends when the component is disabled or its
// object deactivated. It does not start on a component that is not enabled, as during `OnAwake`.
Routine RunEngineRoutine(Ref<Component> owner, Steps steps, std::string id = {});

// False when there was no such running routine.
bool StopRoutine(Ref<SceneElement> host, const Routine& routine);
bool StopRoutine(Ref<SceneElement> host, std::string_view id);
// Those of the host's object with that id, or all of them.
void StopAllRoutines(Ref<SceneElement> host, std::string_view id = {});

// Delayed calls. A delay of 0 means the next frame.
Routine Invoke(Ref<SceneElement> host, Callback<> callback, float delaySeconds, Clock* clock = nullptr);
Routine InvokeRepeating(Ref<SceneElement> host, Callback<> callback, float delaySeconds, float repeatDelaySeconds,
                        Clock* clock = nullptr);
Routine InvokeRealtime(Ref<SceneElement> host, Callback<> callback, float delaySeconds);
Routine InvokeRepeatingRealtime(Ref<SceneElement> host, Callback<> callback, float delaySeconds,
                                float repeatDelaySeconds);

}  // namespace RoutineExtensions
}  // namespace quillby::korvel
