#pragma once

#include <string>
#include <vector>

namespace quillby::game {

// Finds the music engine's pieces among the built sounds, so that none has to be entered by hand: a piece is any sound
// named "mirlo/runtime/", a folder and a name of its own.
class MirloAudioEventAutomator {
public:
    struct Piece {
        std::string name;
        std::string eventName;
        float seconds = 0;
    };

    static constexpr std::string_view EVENT_PREFIX = "mirlo/runtime/";

    static std::vector<Piece> FindPieces();
};

}  // namespace quillby::game
