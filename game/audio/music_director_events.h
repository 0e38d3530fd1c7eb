#pragma once

#include <string>

namespace quillby::game {

// What the game tells the music director, for the code that only announces its moments and needs none of the
// director itself. `MirloForQuillby` takes these names as its own.
struct MusicDirectorEvents {
    enum class GameEventType {
        LEVEL_STARTED,
        LEVEL_COMPLETED,
        LEVEL_FAILED,
        KILLER_ARRESTED,
        MAJOR_DEVELOPMENT,
        OUT_OF_MOVES,
        PURCHASED_MOVES,
        MAP_VIEW_LOADING,
        CHANGE_LOCATION_ON_MAP,
        MAP_ZOOM,
        VIDEOAD_ACTIVATED,
        VIDEOAD_CLOSED,
    };

    // From any thread; it is handled in the next tick.
    static void AnnounceGameEvent(GameEventType announcedEventType, float parameter = 0, std::string text = {});
    // The music's context from now on, as `MirloCore::ContextStart` takes it: "menu" on the map and the splash.
    static void ContextStart(const std::string& context);
};

}  // namespace quillby::game
