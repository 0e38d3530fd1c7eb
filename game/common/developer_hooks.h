#pragma once

#include <string>

#include "game/prelude.h"

namespace quillby {
struct Quest;
}

namespace quillby::game {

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
};

// What the developer tools fill in. In the player's build all of it stays empty.
struct DeveloperHooks {
    static DeveloperHooks& Get() { return Service<DeveloperHooks>(); }

    Ref<IAutomation> automation;
    Callback<const std::string& /*title*/, const std::string& /*message*/> showDebugPopup;
    // The splash's cheats button, once the login is over.
    Callback<> openCheats;
    // The first splash of a build made to play by itself.
    Callback<> startAutomation;
};

}  // namespace quillby::game
