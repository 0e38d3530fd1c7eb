#pragma once

#include <functional>
#include <string>

#include "base/record/enumeration.h"
#include "framework/korvel.h"

namespace quillby {
struct Quest;
}

namespace quillby::game {

using namespace korvel;

// The screens of which the automation takes a picture as it passes them, when it is told to; the number is part of the
// picture's name.
ENUMERATION(TobbinScreenshotType, IntroCutscene = 10, WorldScene = 20, LevelStart = 30, LevelComplete = 40,
            ItemInfo = 50, OutroCutscene = 60, PhaseComplete = 70);

// Automated play, for as long as it runs.
class IAutomation {
public:
    virtual ~IAutomation() = default;

    // It plays one level over and over.
    virtual bool IsFixedLevel() const = 0;
    // It plays without live events.
    virtual bool BlockEvents() const = 0;
    // The bot makes no move meanwhile.
    virtual bool IsPaused() const { return false; }
    // The player chose this quest on the map, which is what the run is playing now.
    virtual void SetActiveQuest(const Quest& /*quest*/) {}
    // It takes pictures of the screens it passes: the level's start leaves its lessons out of them.
    virtual bool TakesScreenshots() const { return false; }
    // A picture of this screen, once `delayFunc` holds (at once without one), or `delay` seconds from now.
    virtual void TakeScreenshot(TobbinScreenshotType /*type*/, std::function<bool()> /*delayFunc*/, int /*number*/) {}
    virtual void TakeScreenshot(TobbinScreenshotType /*type*/, float /*delay*/, int /*number*/) {}
};

// What the developer tools fill in. In the player's build all of it stays empty.
struct DeveloperHooks {
    static DeveloperHooks& Get() { return Service<DeveloperHooks>(); }

    Ref<IAutomation> automation;
    Callback<const std::string& /*title*/, const std::string& /*message*/> showDebugPopup;
    // The cheats buttons: the splash's, once the login is over, and the map's.
    Callback<> openCheats;
    // Starts the automation, as the first splash of a build made to play by itself does and as the cheats panel may:
    // the automation's window opens, and with no configuration chosen yet the run waits for one.
    Callback<> startAutomation;
    // Starts the performance benchmark on its usual levels and seeds, as the cheats panel may.
    Callback<> startPerformanceBenchmark;
};

}  // namespace quillby::game
