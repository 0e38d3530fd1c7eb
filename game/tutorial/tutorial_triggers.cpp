/*
 * Hands triggers on to the tutorial, at once or through a loader kept for later.
 */
#include "game/content/tutorial_triggers.h"

#include "game/tutorial/ftue.h"

namespace quillby::game {

void TutorialTriggers::Load(std::span<const FTUETrigger> triggers) {
    FTUE::Instance()->LoadTriggers(triggers);
}

TutorialTriggers::Loader TutorialTriggers::LoaderOfRunningTutorial() {
    // Instance() is read when the loader is made, not when it runs.
    return [ftue = FTUE::Instance()](std::span<const FTUETrigger> triggers) {
        if (ftue) ftue->LoadTriggers(triggers);
    };
}

}  // namespace quillby::game
