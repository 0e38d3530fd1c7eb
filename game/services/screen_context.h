#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/common/level_end_reason.h"

namespace quillby::rules {
class Gamelogic;
}

namespace quillby::game {

class IAnalyticsLevel;

// Where the player is: all that analytics and crash reports know of the screens. Good until the end of the frame.
struct ScreenContext {
    enum class Kind { Other, Splash, World, Game };

    struct Level {
        const rules::Gamelogic* gamelogic = nullptr;  // Null until the level has loaded.
        const IAnalyticsLevel* flow = nullptr;
        int levelNumberOnStart = -1;
        int hintedMatches = 0;
        std::function<std::string()> inputLog;
    };

    // Defined beside the scenes, which alone know which of them is showing: analytics and crash reports read it
    // without including them.
    static ScreenContext Current();

    // Null outside a level.
    const rules::Gamelogic* Gamelogic() const { return level ? level->gamelogic : nullptr; }
    const IAnalyticsLevel* Flow() const { return level ? level->flow : nullptr; }

    Kind kind = Kind::Other;
    std::string sceneName;
    std::optional<Level> level;
    // On the map: how the level that led there ended.
    std::optional<LevelEndReason> levelEndReason;
};

}  // namespace quillby::game
