#pragma once

#include <string_view>
#include <vector>

#include "tools/pack/sound/waveform.h"

namespace quillby::pack {

// A synthesized voice for effects: a few decaying overtones, like a struck object, and a band of noise around them.
struct Timbre {
    struct Overtone {
        double ratio;
        double gain;
    };

    std::string_view name;
    double seconds = 0.2;  // the length of a note unless the recipe gives one
    std::vector<Overtone> overtones = {};
    double noise = 0;
    double resonance = 1;  // how narrow the noise band is
    double bend = 0;       // semitones off the note at the very start
    double swell = 0;      // the part of the note spent getting louder
    double flutter = 0;    // beats of loudness a second
    double crackle = 0;    // random grains a second

    static const Timbre* Find(std::string_view name);

    // One mono note that glides from `key` to `endKey`.
    Waveform Play(double key, double endKey, double length) const;
};

}  // namespace quillby::pack
