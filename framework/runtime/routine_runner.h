#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/runtime/clock.h"
#include "framework/runtime/singleton.h"
#include "framework/runtime/steps.h"

namespace quillby::korvel {

// Steps every routine once a frame, the newest first: a routine that waits for one it started sees it end in the same
// frame. A routine is passed over while its own clock is paused; under a paused ancestor only its time stands still.
// Code starts and stops routines through routine_extensions.h.
class RoutineRunner : public SingletonBehaviour<RoutineRunner> {
public:
    // When a routine ends, apart from its code ending.
    enum class Lifetime { UntilHostIsDestroyed, UntilHostIsDisabled };

    Routine Run(Ref<SceneElement> host, Steps steps, Clock* clock, std::string id, Lifetime lifetime);
    bool Stop(const Routine& routine);
    bool Stop(Ref<SceneObject> host, std::string_view id);
    void StopAll(Ref<SceneObject> host, std::string_view id);

    // The unfinished routines, in the order they were started.
    std::vector<Routine> Routines() const;
    // The routine whose code is running.
    Routine Current() const;
    // Follows the engine's frames, whatever is done to the other clocks.
    Clock* EngineClock() { return &m_engineClock; }

    void PrintState() const;
    void PrintStack() const;
    static std::string GetStack(const Routine& routine);

    void OnUpdate() override;

    Signal<const Routine&> RoutineStarted;
    Signal<const Routine&> RoutineFinished;
    Signal<const Routine&> RoutineStopped;

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    static constexpr size_t INITIAL_CAPACITY = 100;

    void Step(RoutineState& routine);
    void Advance(RoutineState& routine);

    // Finished routines stay in the list until the end of the next walk, so positions hold during one.
    std::vector<std::shared_ptr<RoutineState>> m_routines;
    RoutineState* m_currentRoutine = nullptr;
    Clock m_engineClock{"Engine"};
};

}  // namespace quillby::korvel
