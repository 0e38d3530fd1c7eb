#pragma once

#include <functional>
#include <optional>
#include <string>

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
};

}  // namespace quillby::game
