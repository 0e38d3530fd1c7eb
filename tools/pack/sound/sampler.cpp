/*
 * Plays timed notes through FluidSynth and records them offline in stereo. PlaySampled turns each
 * note into a strike and a release, sorts them by time, and alternates between recording up to the
 * next stroke and sending it to the session. The session keeps its place in the recording and
 * hands out channels, so strokes must reach it in time order. Instruments are known by their
 * address in one static table, which both the notes and the channel map point into.
 */
#include "tools/pack/sound/sampler.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <tuple>

#include <fluidsynth.h>

namespace quillby::pack {
namespace {

constexpr const char* SOUND_FONT = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";
// Time recorded after the last release, for notes and reverb to die away.
constexpr double RING_SECONDS = 2.5;
constexpr int DRUM_BANK = 128;
constexpr int PAN_CONTROL = 10;
constexpr int REVERB_CONTROL = 91;

// Values follow the fields of Instrument: program, lowest key, velocity, lead velocity, pan. The
// lowest key also decides the role: 0 marks a drum kit and anything below 45 counts as a bass, so
// moving it across those limits changes the reverb and the keys a score picks.
constexpr Instrument INSTRUMENTS[] = {
    {"piano", 0, 53, 64, 100, 48},    {"keys", 4, 53, 46, 66, 50},         {"celesta", 8, 65, 76, 96, 76},
    {"chimes", 9, 72, 66, 80, 76},    {"music_box", 10, 72, 72, 86, 72},   {"vibes", 11, 55, 82, 94, 80},
    {"marimba", 12, 55, 76, 90, 76},  {"xylophone", 13, 67, 120, 127, 76}, {"guitar", 26, 50, 66, 100, 38},
    {"bass", 32, 33, 66, 84, 64},     {"tremolo", 44, 53, 44, 60, 56},     {"pizzicato", 45, 53, 54, 72, 46},
    {"harp", 46, 53, 66, 86, 50},     {"timpani", 47, 40, 76, 90, 64},     {"strings", 49, 53, 38, 58, 56},
    {"trombone", 57, 48, 60, 74, 56}, {"tuba", 58, 33, 64, 76, 64},        {"trumpet", 59, 58, 72, 68, 72},
    {"horns", 61, 55, 56, 72, 58},    {"sax", 66, 50, 60, 74, 72},         {"bassoon", 70, 46, 72, 86, 58},
    {"clarinet", 71, 55, 78, 84, 70}, {"flute", 73, 65, 64, 76, 72},       {"brushes", 40, 0, 54, 54, 64},
};

// One run of the synthesizer. Each instrument gets a channel when it first plays.
class Session {
public:
    Session() {
        fluid_settings_setnum(m_settings.get(), "synth.sample-rate", Waveform::SAMPLE_RATE);
        // Each instrument keeps a channel of its own, and the table's 24 fit in 32. FluidSynth
        // takes this setting in multiples of 16.
        fluid_settings_setint(m_settings.get(), "synth.midi-channels", 32);
        // Decoding the whole font takes seconds; a piece needs a few of its instruments.
        fluid_settings_setint(m_settings.get(), "synth.dynamic-sample-loading", 1);
        fluid_settings_setint(m_settings.get(), "synth.lock-memory", 0);
        fluid_settings_setint(m_settings.get(), "synth.chorus.active", 0);
        fluid_settings_setnum(m_settings.get(), "synth.reverb.room-size", 0.5);
        fluid_settings_setnum(m_settings.get(), "synth.reverb.damp", 0.4);
        fluid_settings_setnum(m_settings.get(), "synth.reverb.level", 0.6);

        static std::mutex startUp;  // The library sets up its tables with the first synthesizer.
        const std::scoped_lock lock(startUp);
        m_synth.reset(new_fluid_synth(m_settings.get()));
        m_font = fluid_synth_sfload(m_synth.get(), SOUND_FONT, 0);
        if (m_font == FLUID_FAILED) throw std::runtime_error(std::string("cannot load the sound font ") + SOUND_FONT);
    }

    // A velocity of 0 releases the key.
    void Strike(const Instrument& instrument, int key, int velocity) {
        fluid_synth_noteon(m_synth.get(), ChannelOf(instrument), key, velocity);
    }

    void RecordUntil(size_t frame, Waveform& recording) {
        // Strokes at the same moment have nothing to record between them.
        if (frame <= m_recorded) return;
        float* samples = recording.Frame(m_recorded);
        // Left and right go to the same buffer, one sample apart and two at a time, which
        // interleaves them.
        fluid_synth_write_float(m_synth.get(), static_cast<int>(frame - m_recorded), samples, 0, 2, samples, 1, 2);
        m_recorded = frame;
    }

private:
    int ChannelOf(const Instrument& instrument) {
        // The size is read before the insertion, so channels count up from 0 in the order of first
        // use.
        const auto [entry, isNew] = m_channels.try_emplace(&instrument, static_cast<int>(m_channels.size()));
        const int channel = entry->second;
        if (isNew) {
            const int bank = instrument.IsDrums() ? DRUM_BANK : 0;
            fluid_synth_program_select(m_synth.get(), channel, m_font, bank, instrument.program);
            fluid_synth_cc(m_synth.get(), channel, PAN_CONTROL, instrument.pan);
            // Low instruments stay drier. Drum kits get 20 as well, since their lowest key of 0
            // passes IsBass.
            fluid_synth_cc(m_synth.get(), channel, REVERB_CONTROL, instrument.IsBass() ? 20 : 70);
        }
        return channel;
    }

    // Declared before the synthesizer so that it is destroyed after it; FluidSynth needs the
    // settings to outlive the synth made from them.
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> m_settings{new_fluid_settings(),
                                                                                   delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> m_synth{nullptr, delete_fluid_synth};
    int m_font = 0;
    std::map<const Instrument*, int> m_channels;
    size_t m_recorded = 0;
};

}  // namespace

const Instrument* Instrument::Find(std::string_view name) {
    const auto found = std::ranges::find(INSTRUMENTS, name, &Instrument::name);
    // The pointer leads into the static table and stays valid for the whole run.
    return found == std::end(INSTRUMENTS) ? nullptr : found;
}

std::optional<int> FindDrum(std::string_view name) {
    static const std::map<std::string_view, int> DRUMS = {
        {"kick", 36},   {"rim", 37},  {"tap", 38},   {"slap", 39},  {"swirl", 40}, {"hat", 44},      {"tom", 45},
        {"splash", 55}, {"ride", 51}, {"bongo", 60}, {"conga", 63}, {"block", 76}, {"triangle", 81}, {"shaker", 82},
    };
    const auto found = DRUMS.find(name);
    return found == DRUMS.end() ? std::nullopt : std::optional(found->second);
}

Waveform PlaySampled(std::span<const SampledNote> notes) {
    struct Stroke {
        double time;
        int velocity;
        const SampledNote* note;
    };
    std::vector<Stroke> strokes;
    for (const SampledNote& note : notes) {
        // At least 1, because a velocity of 0 would release the key instead of striking it.
        strokes.push_back({note.start, std::clamp(note.velocity, 1, 127), &note});
        strokes.push_back({note.end, 0, &note});
    }
    if (strokes.empty()) throw std::runtime_error("there are no notes to play");
    // At equal times the release, with velocity 0, comes before a strike. Otherwise a key repeated
    // at 2.0 seconds would be struck and then at once let go by the end of the note before. The
    // note's address settles the remaining ties.
    std::ranges::sort(strokes, {},
                      [](const Stroke& stroke) { return std::tuple(stroke.time, stroke.velocity, stroke.note); });

    Session session;
    // Relies on the sort: the last stroke is the latest one.
    Waveform recording(2, strokes.back().time + RING_SECONDS);
    for (const Stroke& stroke : strokes) {
        session.RecordUntil(Waveform::FramesIn(stroke.time), recording);
        session.Strike(*stroke.note->instrument, stroke.note->key, stroke.velocity);
    }
    session.RecordUntil(recording.Frames(), recording);
    return recording;
}

}  // namespace quillby::pack
