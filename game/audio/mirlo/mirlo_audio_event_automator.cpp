/*
 * Names a piece by what follows the last slash of its sound's name: "mirlo/runtime/forest/theme"
 * becomes "theme", with the full name and length kept beside it.
 */
#include "game/audio/mirlo/mirlo_audio_event_automator.h"

#include "engine/audio/audio.h"

namespace quillby::game {

std::vector<MirloAudioEventAutomator::Piece> MirloAudioEventAutomator::FindPieces() {
    std::vector<Piece> pieces;
    for (const std::string& eventName : engine::Audio::Names(EVENT_PREFIX)) {
        pieces.push_back({eventName.substr(eventName.rfind('/') + 1), eventName, engine::Audio::Length(eventName)});
    }
    return pieces;
}

}  // namespace quillby::game
