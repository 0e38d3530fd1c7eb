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
    // A part of the game that the music follows has begun, as `MirloCore::ContextStart`.
    static void StartContext(const std::string& context);
};

}  // namespace quillby::game
