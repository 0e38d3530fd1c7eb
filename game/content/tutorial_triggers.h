#pragma once

#include <functional>
#include <span>

#include "shared/config/client/tutorial.h"

namespace quillby::game {

// The tutorial hears what starts its lessons: the triggers of the configuration and of the chapters that have loaded,
// each time they change. The tutorial defines these beside itself (`game/tutorial/tutorial_triggers.cpp`), so that the
// configuration hands them over without including it.
namespace TutorialTriggers {

using Loader = std::function<void(std::span<const FTUETrigger>)>;

void Load(std::span<const FTUETrigger> triggers);
// Loads them into the tutorial that runs now, for as long as it does; a later one hears nothing of them.
Loader LoaderOfRunningTutorial();

}  // namespace TutorialTriggers

}  // namespace quillby::game
