#pragma once

#include <optional>
#include <string>

#include "shared/config/client/tutorial.h"

namespace quillby::game {

// The tutorial's steps as the analytics count them in the first run's funnel. The tutorial answers, beside its data
// (`game/tutorial/tutorial_funnel.cpp`), so that the analytics ask without including it.
namespace TutorialFunnel {

struct Step {
    int index = 0;
    bool isOptional = false;
};

// The key under which the client's configuration may number the step, on that level.
std::optional<std::string> StepIndexKey(FTUEStep step, int level);
// The step as the tutorial's data lists it, once the data is there.
std::optional<Step> FindStep(FTUEStep step);

}  // namespace TutorialFunnel

}  // namespace quillby::game
