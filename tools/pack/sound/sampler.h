#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "tools/pack/sound/waveform.h"

namespace quillby::pack {

// A sampled instrument of the sound font, with its seat in the band.
struct Instrument {
    std::string_view name;
    int program;
    int lowestKey;  // where its accompaniment lies
    int velocity;
    int leadVelocity;  // when it has the tune
    int pan;           // 0 left, 64 middle, 127 right

    bool IsDrums() const { return lowestKey == 0; }
    bool IsBass() const { return lowestKey < 45; }

    static const Instrument* Find(std::string_view name);
};

// The key of a drum such as "ride" on a drum instrument.
std::optional<int> FindDrum(std::string_view name);

struct SampledNote {
    const Instrument* instrument;
    int key;
    int velocity;
    double start;  // seconds
    double end;
};

// Plays the notes in a small room and returns the stereo recording, with the room's ring at the end.
Waveform PlaySampled(std::span<const SampledNote> notes);

}  // namespace quillby::pack
