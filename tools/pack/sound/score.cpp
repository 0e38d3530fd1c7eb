/*
 * Arranges a YAML score into timed notes and renders them to a levelled recording. The arranger
 * goes through the form section by section, repeats each instrument's line to the section's
 * length, and turns every word into keys, by name or from the chord sounding at that beat.
 * Positions stay in beats from the section's start until AddNote turns them into seconds. The
 * current chords and the section's start are shared state, so chords are parsed before any line
 * plays and the start moves on only afterwards.
 */
#include "tools/pack/sound/score.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <stdexcept>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "tools/pack/sound/notation.h"

namespace quillby::pack {
namespace {

constexpr float MUSIC_DECIBELS = -23;
constexpr double SCORE_LOUDNESS_WINDOW = 2;
// The share of its time for which a note is held.
constexpr double LEGATO = 0.94;
// Slack for comparing beats, since a bar split into thirds does not give exact fractions.
constexpr double TINY = 1e-6;

// What each instrument plays, and the "chords" and the "tune", by name.
using Lines = std::map<std::string, std::string>;

// The lowest key from `lowest` up that has the pitch.
int KeyFrom(int lowest, int pitch) {
    // The second "+ 12) % 12" is for negative remainders: from 53, pitch 0 gives -53 % 12 = -5,
    // then 7, so the key is 60. The result lies within 11 keys of the lowest.
    return lowest + ((pitch - lowest) % 12 + 12) % 12;
}

const Instrument& InstrumentNamed(const std::string& name) {
    if (const Instrument* instrument = Instrument::Find(name)) return *instrument;
    throw std::runtime_error(fmt::format("unknown instrument '{}'", name));
}

class Arranger {
public:
    explicit Arranger(const YAML::Node& sheet)
        : m_sheet(sheet),
          m_secondsPerBeat(60 / sheet["tempo"].as<double>(120)),
          m_swing(sheet["swing"].as<double>(0.5)),
          m_beatsPerBar(sheet["beats"].as<int>(4)) {
        // Without this check a misspelt field would go unnoticed and its default would be used.
        static const std::set<std::string> KEYS = {"tempo", "swing", "beats", "db", "band", "sections", "form"};
        for (const auto& entry : sheet) {
            const auto key = entry.first.as<std::string>();
            if (!KEYS.contains(key)) throw std::runtime_error(fmt::format("unknown field '{}'", key));
        }
    }

    std::vector<SampledNote> Arrange() && {
        // Without a form the band plays once, and having no lead it leaves out any tune.
        if (!m_sheet["form"]) PlaySection(m_sheet["band"].as<Lines>(), nullptr);
        for (const YAML::Node& entry : m_sheet["form"]) PlayFormEntry(Pieces(entry.as<std::string>()));
        return std::move(m_notes);
    }

private:
    // An entry is a section's name and, when the section has a tune, who plays it.
    void PlayFormEntry(const std::vector<std::string>& words) {
        const YAML::Node section = m_sheet["sections"][words.at(0)];
        if (!section) throw std::runtime_error(fmt::format("unknown section '{}'", words[0]));
        auto lines = section.as<Lines>();
        // Merging keeps the entries already there, so a section's own line wins and the band fills
        // in the rest.
        lines.merge(m_sheet["band"].as<Lines>(Lines{}));
        PlaySection(lines, words.size() > 1 ? &InstrumentNamed(words[1]) : nullptr);
    }

    // A section is as long as its chords, or without chords as its longest line. Shorter lines repeat.
    void PlaySection(const Lines& lines, const Instrument* lead) {
        // Must come before the lines are played, as ChordAt looks the chords up here.
        m_chords = Bars::Parse(lines.contains("chords") ? lines.at("chords") : "", m_beatsPerBar);
        double beats = m_chords.beats;
        if (beats == 0) {
            for (const auto& [name, line] : lines) beats = std::max(beats, Bars::Parse(line, m_beatsPerBar).beats);
        }
        for (const auto& [name, line] : lines) {
            if (name == "tune") {
                if (lead) PlayLine(*lead, line, beats, lead->leadVelocity);
            } else if (name != "chords") {
                PlayLine(InstrumentNamed(name), line, beats, InstrumentNamed(name).velocity);
            }
        }
        m_sectionStart += beats;
    }

    void PlayLine(const Instrument& instrument, const std::string& line, double beats, int velocity) {
        const Bars bars = Bars::Parse(line, m_beatsPerBar);
        // A line without bars has 0 beats and would never move the offset on, hence the first
        // condition. A 12-beat line in a 16-beat section starts again at 12, and only its first 4
        // beats are heard.
        for (double offset = 0; bars.beats > 0 && offset < beats; offset += bars.beats) {
            for (const Slot& slot : bars.slots) {
                const Slot placed{slot.word, slot.start + offset, std::min(slot.end + offset, beats)};
                if (placed.start < beats) PlaySlot(instrument, placed, velocity);
            }
        }
    }

    void PlaySlot(const Instrument& instrument, const Slot& slot, int velocity) {
        for (const std::string& word : Pieces(slot.word, "+")) {
            // An accompanist lets go of a chord when the next one comes.
            const bool followsChords = !instrument.IsDrums() && !ParseKey(word);
            // With "Dm7 G7" in a four-beat bar, an "x" held for the whole bar stops at beat 2.
            // Named notes and drums keep their full length.
            const double end = followsChords ? std::min(slot.end, ChordAt(slot.start).end) : slot.end;
            for (int key : Keys(instrument, word, slot)) AddNote(instrument, key, slot.start, end, velocity);
        }
    }

    std::vector<int> Keys(const Instrument& instrument, const std::string& word, const Slot& slot) const {
        if (const std::optional<int> key = instrument.IsDrums() ? FindDrum(word) : ParseKey(word)) return {*key};
        if (instrument.IsDrums() || word.size() != 1 || word.find_first_of("xw13578") != 0) {
            throw std::runtime_error(fmt::format("{} cannot play '{}'", instrument.name, word));
        }
        const Chord chord = Chord::Parse(ChordAt(slot.start).word);
        const int lowest = instrument.lowestKey;
        const int root = KeyFrom(lowest, chord.root);
        // Folds a chord tone into the octave above the lowest key, whereas adding to the root may
        // climb out of it.
        const auto tone = [&](int index) { return KeyFrom(lowest, chord.root + chord.tones[index]); };
        switch (word[0]) {
            // Third, seventh and colour note without the root: for a piano from 53, Dm7 gives 53,
            // 60 and 57.
            case 'x': return {tone(0), tone(2), tone(3)};
            case 'w': return {Walk(lowest, slot)};
            case '3': return {root + chord.tones[0]};
            // A bass folds its fifth to stay low: from 33, G7 has its root on 43 and its fifth on
            // 38 instead of 50.
            case '5': return {instrument.IsBass() ? tone(1) : root + chord.tones[1]};
            case '7': return {root + chord.tones[2]};
            case '8': return {root + 12};
            default: return {root};
        }
    }

    // A walking bass: the root on a new chord, a half step under the next root just before it, chord tones between.
    int Walk(int lowest, const Slot& slot) const {
        const Slot& current = ChordAt(slot.start);
        const Chord chord = Chord::Parse(current.word);
        const int root = KeyFrom(lowest, chord.root);
        // Whole beats since the chord began, so a word on the first half beat still gets the root.
        const auto beat = static_cast<size_t>(slot.start - current.start + TINY);
        if (beat == 0) return root;
        // The last chord has no next root to lead to within the section. Addresses are compared,
        // as the same chord may occur twice. For a bass from 33, four "w" on a bar of Dm7 before
        // G7 walk 38, 41, 45, 42.
        if (slot.end > current.end - TINY && &current != &m_chords.slots.back()) {
            return KeyFrom(lowest, Chord::Parse(ChordAt(current.end).word).root) - 1;
        }
        const int steps[] = {0,  chord.tones[0], chord.tones[1], chord.tones[2],
                             12, chord.tones[2], chord.tones[1], chord.tones[0]};
        return root + steps[beat % std::size(steps)];
    }

    const Slot& ChordAt(double beat) const {
        // Takes the first chord that ends after the beat. The slack puts a beat on the border with
        // the next chord, which Walk relies on when it asks for the chord at the current one's
        // end.
        const auto found =
            std::ranges::find_if(m_chords.slots, [&](const Slot& slot) { return beat < slot.end - TINY; });
        if (found == m_chords.slots.end()) throw std::runtime_error("a line follows the chords, but there are none");
        return *found;
    }

    // Players are never exact: each note comes a little late, and a little softer or louder.
    void AddNote(const Instrument& instrument, int key, double startBeat, double endBeat, int velocity) {
        // Up to 9 milliseconds late; the touch below is -5 to 5. Each note draws twice, so an
        // added note shifts the variation of those arranged after it.
        const double late = static_cast<double>(m_human() % 10) / 1000;
        const int touch = static_cast<int>(m_human() % 11) - 5;
        const int offBeat = IsOffBeat(startBeat) ? -6 : 0;
        const double start = Seconds(startBeat) + late;
        // Released shortly before its time is up, so that the same key can be struck again. At
        // tempo 120, a beat that starts 0.004 late ends at about 0.470 instead of 0.5.
        const double end = std::lerp(start, Seconds(endBeat), LEGATO);
        m_notes.push_back({&instrument, key, velocity + touch + offBeat, start, end});
    }

    static bool IsOffBeat(double beat) { return std::abs(beat - std::floor(beat) - 0.5) < TINY; }

    double Seconds(double beat) const {
        // Only exact half beats are swung, ends as well as starts, so a held note still meets the
        // next. With swing 0.6 at tempo 120, beat 2.5 becomes 2.6, or 1.3 seconds.
        return (m_sectionStart + (IsOffBeat(beat) ? std::floor(beat) + m_swing : beat)) * m_secondsPerBeat;
    }

    // A reference, so the sheet must outlive the arranger. Being const, it also lets missing
    // fields be looked up without adding them.
    const YAML::Node& m_sheet;
    double m_secondsPerBeat;
    double m_swing;
    int m_beatsPerBar;
    double m_sectionStart = 0;
    Bars m_chords;
    // Has the default seed, so the same sheet gives the same performance each time.
    std::mt19937 m_human;
    std::vector<SampledNote> m_notes;
};

}  // namespace

std::vector<SampledNote> Arrange(const YAML::Node& sheet) {
    return Arranger(sheet).Arrange();
}

Waveform RenderScore(const YAML::Node& sheet) {
    Waveform recording = PlaySampled(Arrange(sheet));
    // Aims lower than the -19 of sound effects; "db" shifts it for one score.
    recording.SetLoudness(MUSIC_DECIBELS + sheet["db"].as<float>(0), SCORE_LOUDNESS_WINDOW);
    recording.TrimTail();
    return recording;
}

}  // namespace quillby::pack
