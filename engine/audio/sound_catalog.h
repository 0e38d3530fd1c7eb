#pragma once

#include <map>
#include <string>

#include "base/record/record.h"

namespace quillby::engine {

// What the content builder tells the game about one sound.
struct SoundInfo {
    std::string file;  // Beside the catalogue.
    float seconds = 0;
    float vary = 0;  // Semitones by which each playing may differ.
    int voices = 0;  // How many may overlap; 0 is any number.

    static void Describe(Fields<SoundInfo>& fields);
};

using SoundCatalog = std::map<std::string, SoundInfo, std::less<>>;

// In the content folder.
inline constexpr const char* SOUND_FOLDER = "sound";
inline constexpr const char* SOUND_CATALOG_FILE = "sounds.json";

}  // namespace quillby::engine
