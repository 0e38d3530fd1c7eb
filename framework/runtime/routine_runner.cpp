/*
 * Keeps the list of started routines and drives each from its first step to its end. `Run` builds
 * the shared state, lists it and steps it at once; after that `OnUpdate` steps it each frame.
 * `Step` guards a single turn against exceptions and nesting, and `Advance` decides whether the
 * code may go on. Stopping only marks a state as finished, and the next walk removes it from the
 * list.
 */
#include "framework/runtime/routine_runner.h"

#include "base/log.h"
#include "engine/scene/frame_time.h"
#include "framework/runtime/routine_state.h"
#include "framework/runtime/time_manager.h"

namespace quillby::korvel {
namespace {

void LogRoutineFailure(RoutineState& failed, const std::exception& exception) {
    const Routine routine(failed.shared_from_this());
    std::string trace;
    // Parents are held weakly, so the trace ends at the first ancestor whose state has been freed.
    for (Routine link = routine; link; link = link.Parent()) {
        trace += fmt::format("  {}: {}\n", link.Host() ? link.Host()->HierarchyPath() : "", link.Id());
    }
    Log::Error("Routine exception: {}\n\n{}\n{}\n\nRoutine trace:\n{}", exception.what(), routine.Id(),
               failed.description, trace);
}

}  // namespace

void RoutineRunner::OnAwake() {
    m_routines.reserve(INITIAL_CAPACITY);
    RegisterUpdate();
}

void RoutineRunner::OnDestroyed() {
    // Walks a copy of the list, and raises no `RoutineStopped`.
    for (const Routine& routine : Routines()) routine.Stop();
    SingletonBehaviour::OnDestroyed();
}

Routine RoutineRunner::Run(Ref<SceneElement> host, Steps steps, Clock* clock, std::string id, Lifetime lifetime) {
    if (!clock) clock = TimeManager::DefaultClock();
    if (!clock) return {};

    const auto state = std::make_shared<RoutineState>();
    state->clock = clock;
    // Read before the steps are moved away on the next line.
    state->description = steps.Description();
    state->steps = std::move(steps);
    state->id = std::move(id);
    if (m_currentRoutine) state->parent = m_currentRoutine->weak_from_this();
    if (host) {
        state->host = host->GetSceneObject();
        state->ownerPin = Pin(host.Get());
    }
    if (lifetime == Lifetime::UntilHostIsDisabled) {
        state->owner = host.As<Component>();
        state->enabledSpan = state->owner ? state->owner->EnableCount() : 0;
        // `HasLostHost` skips the owner check when `enabledSpan` is 0, as it is without a
        // component. Clearing the host makes the first step end the routine before any of its code
        // runs.
        if (!state->IsOwnerStillEnabled()) state->host = nullptr;
    }

    const Routine routine(state);
    // Listed before its first step, so that its code can already be found and stopped, and so that
    // routines it starts come after it and are stepped before it in later frames.
    m_routines.push_back(state);
    RoutineStarted(routine);
    Step(*state);
    return routine;
}

void RoutineRunner::OnUpdate() {
    // Comes before the walk, so that routines on this clock see the current frame's time.
    m_engineClock.Update(FrameTime::Delta());
    bool anyFinished = false;
    // Routines started on the way are appended behind the walk, which therefore does not step them again.
    for (size_t index = m_routines.size(); index-- > 0;) {
        // Refers to the state, not to the list's pointer to it: a step may start routines and make
        // the list reallocate.
        RoutineState& routine = *m_routines[index];
        if (!routine.isFinished) Step(routine);
        anyFinished |= routine.isFinished;
    }
    if (anyFinished) std::erase_if(m_routines, [](const auto& routine) { return routine->isFinished; });
}

void RoutineRunner::Step(RoutineState& routine) {
    // Steps nest when a routine starts another: while A starts B this goes from A to B and back to
    // A, which gives later routines the right parent.
    RoutineState* const outer = std::exchange(m_currentRoutine, &routine);
    routine.isExecuting = true;
    try {
        Advance(routine);
    } catch (const std::exception& exception) {
        LogRoutineFailure(routine, exception);
        routine.isFinished = true;
    }
    routine.isExecuting = false;
    m_currentRoutine = outer;

    // Also reached by a routine that stopped itself, whose code can be freed only now. One stopped
    // between its steps doesn't get here and raises no `RoutineFinished`.
    if (routine.isFinished) {
        routine.Finish();
        RoutineFinished(Routine(routine.shared_from_this()));
    }
}

void RoutineRunner::Advance(RoutineState& routine) {
    // Goes round again in the same frame for a yield that asks to continue. Host, end and clock
    // are checked on each pass, because the code just run may have changed them.
    do {
        if (routine.HasLostHost()) routine.isFinished = true;
        if (routine.isFinished || routine.clock->IsPaused()) return;
        // A predicate may stop the routine that waits for it.
        if (!routine.current.Update(routine.clock->Dt()) || routine.isFinished) return;
        if (!routine.steps.Resume(routine.current)) routine.isFinished = true;
        ++routine.yieldCount;
    } while (routine.current.IsContinue());
}

bool RoutineRunner::Stop(const Routine& routine) {
    if (!routine || routine.m_state->isFinished) return false;
    // The handle passed in may be a variable of the very code that stopping destroys, and the
    // signal still needs it.
    const Routine stopped = routine;
    stopped.Stop();
    RoutineStopped(stopped);
    return true;
}

bool RoutineRunner::Stop(Ref<SceneObject> host, std::string_view id) {
    for (const auto& state : m_routines) {
        // The oldest match is stopped. Returning at once matters, as a `RoutineStopped` handler
        // may start routines and so invalidate this loop.
        if (!state->isFinished && state->host == host && Routine(state).Id() == id) return Stop(Routine(state));
    }
    return false;
}

void RoutineRunner::StopAll(Ref<SceneObject> host, std::string_view id) {
    // Walks by index from the back, so routines that handlers start meanwhile neither break the
    // walk nor get stopped by it.
    for (size_t index = m_routines.size(); index-- > 0;) {
        if (m_routines[index]->host != host) continue;
        const Routine routine(m_routines[index]);
        if (id.empty() || routine.Id() == id) Stop(routine);
    }
}

std::vector<Routine> RoutineRunner::Routines() const {
    std::vector<Routine> routines;
    for (const auto& state : m_routines) {
        if (!state->isFinished) routines.emplace_back(state);
    }
    return routines;
}

Routine RoutineRunner::Current() const {
    return m_currentRoutine ? Routine(m_currentRoutine->shared_from_this()) : Routine();
}

void RoutineRunner::PrintState() const {
    std::string text = "Routine runner state:\n";
    int index = 0;
    for (const Routine& routine : Routines()) {
        text += fmt::format("INDEX: {}\n{}\n\n\nSTACK\n{}\nCLOCK {}\n\n", index++, routine.Id(), GetStack(routine),
                            routine.GetClock()->StateText());
    }
    Log::Info("{}", text);
}

void RoutineRunner::PrintStack() const {
    Log::Info("{}", GetStack(Current()));
}

// Lists the routine itself first, then its ancestors. An empty handle gives just "Yield #0".
std::string RoutineRunner::GetStack(const Routine& routine) {
    std::string text = fmt::format("Yield #{}\n", routine.YieldCount());
    for (Routine link = routine; link; link = link.Parent()) text += link.Id() + '\n';
    return text;
}

}  // namespace quillby::korvel
