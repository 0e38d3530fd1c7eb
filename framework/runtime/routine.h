#pragma once

#include <memory>
#include <string>

#include "engine/scene/object.h"
#include "framework/runtime/engine_names.h"

namespace quillby::engine {
class SceneObject;
}

namespace quillby::korvel {

class Clock;
struct RoutineState;

// A handle to a routine that has been started. It is cheap to copy and stays valid after the routine has ended;
// dropping it does not stop anything. An empty handle is false, counts as finished and is harmless to use.
class Routine {
public:
    Routine() = default;
    Routine(std::nullptr_t) {}
    explicit Routine(std::shared_ptr<RoutineState> state) : m_state(std::move(state)) {}

    // Whether there is a routine at all, running or not.
    explicit operator bool() const { return m_state != nullptr; }
    bool operator==(const Routine&) const = default;

    // Its code ended or threw, it was stopped, or its host is gone.
    bool IsFinished() const;
    bool IsRunning() const { return !IsFinished(); }
    // Those who wait for it go on. The routines it started keep running.
    void Stop() const;

    Ref<SceneObject> Host() const;
    // With cheats on, a routine that was given no id is named after its method.
    std::string Id() const;
    Clock* GetClock() const;
    // The routine whose code started this one, for as long as anything holds on to it.
    Routine Parent() const;
    int YieldCount() const;

private:
    friend class RoutineRunner;

    std::shared_ptr<RoutineState> m_state;
};

}  // namespace quillby::korvel
