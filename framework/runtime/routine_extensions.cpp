/*
 * Turns calls on a host into calls on the one `RoutineRunner`, choosing the clock and the lifetime
 * for each kind of routine. Delayed calls are routines too: each wraps its callback in `CoInvoke`
 * and differs in the kind of wait and in whether it repeats. When no runner can be had, starting
 * gives an empty handle and stopping does nothing.
 */
#include "framework/runtime/routine_extensions.h"

#include <optional>

#include "framework/runtime/routine_runner.h"

namespace quillby::korvel {
inline namespace RoutineExtensions {
namespace {

using Lifetime = RoutineRunner::Lifetime;
using MakeWait = Yield (*)(float seconds);

// Waits before the first call. With a delay of 2 and a repeat delay of 0.5 the calls fall due at
// about 2, 2.5 and 3 seconds; without a repeat delay the routine ends after one. Repeating also
// ends once the callback is empty or its object is gone.
Steps CoInvoke(Callback<> callback, MakeWait wait, float delay, std::optional<float> repeatDelay) {
    co_yield wait(delay);
    callback();
    while (repeatDelay && callback) {
        co_yield wait(*repeatDelay);
        callback();
    }
}

// `RunRoutine` would announce a routine without a host and end it before its first step. Here
// nothing is started.
Routine RunOnLiveHost(Ref<SceneElement> host, Steps steps, Clock* clock = nullptr) {
    return host ? RunRoutine(host, std::move(steps), clock) : Routine();
}

}  // namespace

Routine RunRoutine(Ref<SceneElement> host, Steps steps, Clock* clock, std::string id) {
    const auto runner = RoutineRunner::Instance();
    if (!runner) return {};
    return runner->Run(host, std::move(steps), clock, std::move(id), Lifetime::UntilHostIsDestroyed);
}

Routine RunRoutine(Ref<SceneElement> host, Steps steps, std::string id) {
    return RunRoutine(host, std::move(steps), nullptr, std::move(id));
}

Routine RunEngineRoutine(Ref<Component> owner, Steps steps, std::string id) {
    const auto runner = RoutineRunner::Instance();
    if (!runner) return {};
    return runner->Run(owner, std::move(steps), runner->EngineClock(), std::move(id), Lifetime::UntilHostIsDisabled);
}

// The handle alone says which routine is meant; the host plays no part.
bool StopRoutine(Ref<SceneElement>, const Routine& routine) {
    const auto runner = RoutineRunner::ExistingInstance();
    return runner && runner->Stop(routine);
}

// Looks by scene object, so it also finds a routine that another component of the same object
// started.
bool StopRoutine(Ref<SceneElement> host, std::string_view id) {
    const auto runner = RoutineRunner::ExistingInstance();
    return runner && host && runner->Stop(host->GetSceneObject(), id);
}

void StopAllRoutines(Ref<SceneElement> host, std::string_view id) {
    const auto runner = RoutineRunner::ExistingInstance();
    if (runner && host) runner->StopAll(host->GetSceneObject(), id);
}

Routine Invoke(Ref<SceneElement> host, Callback<> callback, float delaySeconds, Clock* clock) {
    return RunOnLiveHost(host, CoInvoke(std::move(callback), Yield::Seconds, delaySeconds, std::nullopt), clock);
}

Routine InvokeRepeating(Ref<SceneElement> host, Callback<> callback, float delaySeconds, float repeatDelaySeconds,
                        Clock* clock) {
    return RunOnLiveHost(host, CoInvoke(std::move(callback), Yield::Seconds, delaySeconds, repeatDelaySeconds), clock);
}

// Only the wait differs. The routine still sits on the default clock and isn't stepped while that
// is paused, so a call that falls due then comes after the clock resumes.
Routine InvokeRealtime(Ref<SceneElement> host, Callback<> callback, float delaySeconds) {
    return RunOnLiveHost(host, CoInvoke(std::move(callback), Co::WaitRealtime, delaySeconds, std::nullopt));
}

Routine InvokeRepeatingRealtime(Ref<SceneElement> host, Callback<> callback, float delaySeconds,
                                float repeatDelaySeconds) {
    return RunOnLiveHost(host, CoInvoke(std::move(callback), Co::WaitRealtime, delaySeconds, repeatDelaySeconds));
}

}  // namespace RoutineExtensions
}  // namespace quillby::korvel
