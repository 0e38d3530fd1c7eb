/*
 * Synthesizes single notes for sound effects from a table of named voices. Find looks up a voice,
 * and Play computes its note sample by sample: a gliding pitch drives both a sum of sine overtones
 * and the centre of a noise band, and the mix is scaled by random grains and by Envelope. The
 * random numbers are seeded from the key, so the same arguments give the same note again.
 */
#include "tools/pack/sound/timbre.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace quillby::pack {
namespace {

constexpr double TURN = 2 * std::numbers::pi;
constexpr double RATE = Waveform::SAMPLE_RATE;
constexpr double ATTACK_SECONDS = 0.002;
constexpr double BEND_SECONDS = 0.02;
constexpr double HIGHEST_HERTZ = 12000;

// A state-variable band-pass filter, which stays stable while its centre moves.
class BandPass {
public:
    double Filter(double input, double hertz, double resonance) {
        // The tangent grows without bound towards half the sample rate, 22050 Hz, so the centre is
        // held at 12000 Hz, where the gain is about 1.15.
        const double gain = std::tan(std::numbers::pi * std::min(hertz, HIGHEST_HERTZ) / RATE);
        // Solves for the band output of this very sample instead of using the previous one, which
        // is what keeps the filter stable. The two members carry its state to the next call, so
        // one filter serves one note, with its samples in order. `resonance` must be above 0.
        const double band = (m_band + gain * (input - m_low)) / (1 + gain * (gain + 1 / resonance));
        m_band = 2 * band - m_band;
        m_low += 2 * gain * band;
        return band / std::sqrt(resonance * gain);  // about as loud at any centre and width
    }

private:
    double m_band = 0;
    double m_low = 0;
};

// Loudness at `time`: a cosine rise from 0 to 1 during the attack, then an exponential fall that
// the last factor brings to exactly 0 at `length`. Halfway through the fall, a struck voice is at
// about 0.08 and one with a swell, which decays more slowly, at about 0.28.
double Envelope(const Timbre& timbre, double time, double length) {
    const double attack = std::max(ATTACK_SECONDS, timbre.swell * length);
    // Swings between 0.3 and 1. With a flutter of 0 the cosine stays at 1 and changes nothing.
    const double flutter = 0.65 + 0.35 * std::cos(TURN * timbre.flutter * time);
    if (time < attack) return flutter * (0.5 - 0.5 * std::cos(std::numbers::pi * time / attack));
    const double fallen = (time - attack) / (length - attack);
    return flutter * std::exp((timbre.swell > 0 ? -2 : -4.5) * fallen) * (1 - fallen * fallen);
}

}  // namespace

// The name must match exactly; an unknown one gives null. The result points into a static table,
// so the caller must not delete it.
const Timbre* Timbre::Find(std::string_view name) {
    // The initializers have to keep the order in which Timbre declares its fields.
    static const Timbre TIMBRES[] = {
        {.name = "tone", .seconds = 0.25, .overtones = {{1, 1}, {2, 0.2}, {3, 0.08}}},
        {.name = "pop", .seconds = 0.12, .overtones = {{1, 1}, {2, 0.15}}, .bend = -10},
        {.name = "drop", .seconds = 0.14, .overtones = {{1, 1}}, .bend = -19, .swell = 0.1},
        {.name = "thud", .seconds = 0.18, .overtones = {{1, 1}, {2, 0.35}}, .noise = 0.25, .bend = 12},
        {.name = "bell", .seconds = 0.6, .overtones = {{1, 1}, {2, 0.35}, {3, 0.15}, {4.2, 0.1}}},
        {.name = "wood", .seconds = 0.1, .overtones = {{1, 1}, {2.57, 0.6}, {4.9, 0.3}}, .noise = 0.35, .bend = 1},
        {.name = "glass", .seconds = 0.35, .overtones = {{1, 1}, {2.32, 0.5}, {4.25, 0.25}}, .noise = 0.04},
        {.name = "metal",
         .seconds = 0.4,
         .overtones = {{1, 1}, {1.51, 0.7}, {2.14, 0.6}, {2.76, 0.5}, {3.93, 0.4}, {5.4, 0.25}},
         .noise = 0.1},
        {.name = "spring", .seconds = 0.35, .overtones = {{1, 1}, {2, 0.4}, {3, 0.2}}, .bend = -7, .flutter = 22},
        {.name = "glow", .seconds = 0.6, .overtones = {{1, 1}, {1.5, 0.4}, {2.01, 0.4}}, .swell = 0.5, .flutter = 11},
        {.name = "zap",
         .seconds = 0.25,
         .overtones = {{1, 1}, {2, 0.6}, {3, 0.6}, {5, 0.4}, {7, 0.3}},
         .noise = 0.4,
         .bend = 12,
         .flutter = 55,
         .crackle = 220},
        {.name = "motor",
         .seconds = 0.5,
         .overtones = {{1, 1}, {2, 0.8}, {3, 0.6}, {4, 0.4}, {6, 0.2}},
         .noise = 0.3,
         .swell = 0.3,
         .flutter = 28},
        {.name = "paper", .seconds = 0.18, .noise = 1.4, .resonance = 1.2, .swell = 0.1, .crackle = 320},
        {.name = "crunch", .seconds = 0.25, .noise = 1.8, .resonance = 2, .crackle = 110},
        {.name = "cloth", .seconds = 0.14, .noise = 1, .resonance = 1.2, .swell = 0.15},
        {.name = "splash", .seconds = 0.4, .noise = 1, .resonance = 3, .swell = 0.08, .crackle = 45},
        {.name = "whoosh", .seconds = 0.3, .noise = 1, .resonance = 3.5, .swell = 0.45},
        {.name = "boom", .seconds = 0.6, .overtones = {{1, 0.8}, {2, 0.3}}, .noise = 1, .resonance = 1.5, .bend = 24},
    };
    const auto found = std::ranges::find(TIMBRES, name, &Timbre::name);
    return found == std::end(TIMBRES) ? nullptr : found;
}

Waveform Timbre::Play(double key, double endKey, double length) const {
    // The fraction of the key is cut off, so 60 and 60.5 draw the same random numbers.
    std::mt19937 generator(static_cast<unsigned>(key));
    const auto draw = [&generator] { return static_cast<double>(generator()) / std::mt19937::max(); };

    Waveform note(1, length);
    BandPass filter;
    double phase = 0;
    double grain = 1;
    double smoothGrain = 1;
    for (size_t frame = 0, frames = note.Frames(); frame < frames; ++frame) {
        const double time = static_cast<double>(frame) / RATE;
        // The glide is linear in semitones, and the bend shrinks to 37% every 20 ms: a bend of -10
        // is down to -3.7 after 20 ms and to -0.5 after 60.
        const double pitch = std::lerp(key, endKey, time / length) + bend * std::exp(-time / BEND_SECONDS);
        // Key 69 is 440 Hz and twelve keys make an octave, so key 81 is 880 Hz.
        const double hertz = 440 * std::exp2((pitch - 69) / 12);
        // Summed up step by step, so that a changing pitch bends the wave without a jump. It is
        // not wrapped at a full turn, because overtones with a fractional ratio such as 2.57 would
        // jump there.
        phase += TURN * hertz / RATE;

        // One number is drawn here even when `noise` is 0, so the grains below do not depend on
        // that setting.
        double sample = noise * filter.Filter(2 * draw() - 1, hertz, resonance);
        for (const auto& [ratio, gain] : overtones) {
            // Higher overtones die sooner, as they do in wood and metal.
            const double fade = std::exp((1 - ratio) * time / length);
            // Leaves out overtones from 12000 Hz up: with a ratio of 3, that is from a note of
            // 4000 Hz.
            if (hertz * ratio < HIGHEST_HERTZ) sample += gain * fade * std::sin(phase * ratio);
        }
        // The chance per sample gives `crackle` grains a second on average. Grains lie between 0.1
        // and 1.5, and the square makes quiet ones more frequent: a draw of 0.5 gives 0.45.
        // Without crackle the grain stays 1.
        if (draw() < crackle / RATE) grain = 0.1 + 1.4 * std::pow(draw(), 2);
        // Closes 5% of the gap per sample, about 64% in 20 samples, since a sudden step in
        // loudness would click.
        smoothGrain += 0.05 * (grain - smoothGrain);
        *note.Frame(frame) = static_cast<float>(sample * smoothGrain * Envelope(*this, time, length));
    }
    return note;
}

}  // namespace quillby::pack
