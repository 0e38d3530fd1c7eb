#include "shared/rules/analysis/input_log_snapshot.h"

#include "shared/rules/gamelogic.h"

namespace quillby::rules {
namespace {

// A copy that has strayed from the log would wait for ever for a moment that never comes.
constexpr int MAX_IDLE_STEPS = 3;

// True when there were any.
bool RunInputsDue(const std::vector<InputLogItem>& inputs, Gamelogic& copy) {
    const size_t before = copy.InputLog().size();
    while (copy.InputLog().size() < inputs.size()) {
        const InputLogItem& next = inputs[copy.InputLog().size()];
        if (next.turn != copy.Turn() || next.step != copy.StepCount()) break;
        copy.RunCommand(next.input);
    }
    return copy.InputLog().size() > before;
}

}  // namespace

InputLogSnapshot InputLogSnapshot::From(const Gamelogic& state) {
    return {state.InputLog(), state.CascadeSeedLog(), state.Turn(), state.StepCount(), state.GetGameplayStateHash()};
}

void InputLogSnapshot::Describe(Fields<InputLogSnapshot>& fields) {
    FIELD(inputLog).Required();
    FIELD(cascadeSeedLog);
    FIELD(turn).Required();
    FIELD(step);
    FIELD(endStateHash).Required();
}

bool InputLogSnapshot::FastForward(Gamelogic& copy) const {
    // A purchase on an idle board takes no step, so the end can be reached with inputs still to run.
    const auto hasArrived = [&] {
        return copy.Turn() > turn ||
               (copy.Turn() == turn && copy.StepCount() >= step && copy.InputLog().size() >= inputLog.size());
    };
    for (int idleSteps = 0; !hasArrived() && idleSteps < MAX_IDLE_STEPS;) {
        const bool hadInput = RunInputsDue(inputLog, copy);
        if (const size_t next = copy.CascadeSeedLog().size(); next < cascadeSeedLog.size()) {
            copy.SetRiggedCascade(cascadeSeedLog[next]);
        }
        idleSteps = copy.Step() && !hadInput ? idleSteps + 1 : 0;
    }
    return copy.GetGameplayStateHash() == endStateHash;
}

}  // namespace quillby::rules
