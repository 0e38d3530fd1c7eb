#pragma once

#include <vector>

#include "shared/rules/commands.h"

namespace quillby::rules {

// How a level came to be where it is: enough to bring another level of the same configuration to the same moment.
struct InputLogSnapshot {
    static InputLogSnapshot From(const Gamelogic& state);
    static void Describe(Fields<InputLogSnapshot>& fields);

    // Plays `copy` on from wherever it is in the log. False when it does not arrive in the recorded state.
    bool FastForward(Gamelogic& copy) const;

    std::vector<InputLogItem> inputLog;
    std::vector<CascadeSeedLogItem> cascadeSeedLog;
    int turn = 0;
    int step = 0;
    int endStateHash = 0;
};

}  // namespace quillby::rules
