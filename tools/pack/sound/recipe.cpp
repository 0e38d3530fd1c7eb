/*
 * Parses a one-line sound effect and renders it to a mono waveform. The constructor reads the line
 * into layers and options and throws on anything it cannot read, so rendering works from checked
 * ranges. Each layer plays on a synthesized timbre or a sampled instrument, is brought to a common
 * loudness and is mixed in; the mix is then levelled once more and its tail trimmed.
 */
#include "tools/pack/sound/recipe.h"

#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

#include "tools/pack/sound/notation.h"
#include "tools/pack/sound/sampler.h"
#include "tools/pack/sound/timbre.h"

namespace quillby::pack {
namespace {

constexpr float EFFECT_DECIBELS = -19;
constexpr double LOUDNESS_WINDOW = 0.08;
constexpr double SAMPLED_NOTE_SECONDS = 0.25;
constexpr float LONGEST_SECONDS = 10;

// A word of the form "name=number".
struct Setting {
    explicit Setting(const std::string& word) : name(word.substr(0, word.find('='))) {
        const char* end = word.data() + word.size();
        if (name == word) throw std::runtime_error(fmt::format("'{}' is neither a note nor a setting", word));
        // The number must reach the end of the word, so both "at=" and "at=1s" are refused.
        const auto [stop, error] = std::from_chars(word.data() + name.size() + 1, end, value);
        if (error != std::errc() || stop != end) throw std::runtime_error(fmt::format("'{}' needs a number", word));
    }

    float Within(float least, float most) const {
        // Written as what passes, so that a "nan", which from_chars accepts, fails both
        // comparisons and throws.
        if (value >= least && value <= most) return value;
        throw std::runtime_error(fmt::format("'{}' must lie between {} and {}", name, least, most));
    }

    std::runtime_error Unknown() const { return std::runtime_error(fmt::format("unknown setting '{}'", name)); }

    std::string name;
    float value = 0;
};

}  // namespace

Recipe::Recipe(std::string_view line) {
    // Only the first bar divides the line; a second one ends up among the options and is refused
    // there as a word.
    const size_t bar = line.find('|');
    for (const std::string& layer : Pieces(line.substr(0, bar), "+")) m_layers.push_back(Layer::Parse(layer));
    if (bar != std::string_view::npos) ParseOptions(line.substr(bar + 1));
}

void Recipe::ParseOptions(std::string_view text) {
    for (const std::string& word : Pieces(text)) {
        const Setting setting(word);
        if (setting.name == "db") {
            m_decibels = setting.Within(-40, 10);
        } else if (setting.name == "vary") {
            m_vary = setting.Within(0, 12);
        } else if (setting.name == "voices") {
            // The fraction is cut off: 2.9 gives 2 voices.
            m_voices = static_cast<int>(setting.Within(1, 16));
        } else {
            throw setting.Unknown();
        }
    }
}

Waveform Recipe::Render() const {
    Waveform sound(1, 0);
    for (const Layer& layer : m_layers) {
        // Layers start out equally loud, so that "vol" means the same for every voice.
        Waveform part = layer.Render();
        part.SetLoudness(EFFECT_DECIBELS, LOUDNESS_WINDOW);
        sound.Add(part, layer.at, layer.volume);
    }
    // Levelled again after mixing, so that the number of layers does not set the final level;
    // "db=-3" aims at -22.
    sound.SetLoudness(EFFECT_DECIBELS + m_decibels, LOUDNESS_WINDOW);
    sound.TrimTail();
    return sound;
}

Recipe::Layer Recipe::Layer::Parse(std::string_view text) {
    const std::vector<std::string> words = Pieces(text);
    Layer layer;
    // There is a first word, since Pieces drops blank layers.
    layer.voice = words.front();
    if (!Timbre::Find(layer.voice) && !Instrument::Find(layer.voice)) {
        throw std::runtime_error(fmt::format("unknown voice '{}'", layer.voice));
    }
    for (const std::string& word : std::span(words).subspan(1)) {
        // Notes are tried first because Setting throws on a word without "=".
        if (const std::optional<int> key = ParseKey(word)) {
            layer.keys.push_back(*key);
        } else if (const Setting setting(word); setting.name == "at") {
            layer.at = setting.Within(0, LONGEST_SECONDS);
        } else if (setting.name == "step") {
            layer.step = setting.Within(0, LONGEST_SECONDS);
        } else if (setting.name == "len") {
            layer.length = setting.Within(0.01f, LONGEST_SECONDS);
        } else if (setting.name == "vol") {
            layer.volume = setting.Within(0, 4);
        } else if (setting.name == "glide" && Timbre::Find(layer.voice)) {
            // Only a timbre can glide; on a sampled instrument the word is reported as unknown.
            layer.glide = static_cast<int>(setting.Within(-48, 48));
        } else {
            throw setting.Unknown();
        }
    }
    if (layer.keys.empty()) throw std::runtime_error(fmt::format("'{}' has no note", text));
    return layer;
}

Waveform Recipe::Layer::Render() const {
    double start = 0;
    // A name that both kinds know plays as the timbre.
    if (const Timbre* timbre = Timbre::Find(voice)) {
        Waveform sound(1, 0);
        for (int key : keys) {
            sound.Add(timbre->Play(key, key + glide, length.value_or(timbre->seconds)), start, 1);
            // With the default step, three keys start at 0, 0.07 and 0.14 seconds; "step=0"
            // strikes them together as a chord.
            start += step;
        }
        return sound;
    }
    const Instrument* instrument = Instrument::Find(voice);
    std::vector<SampledNote> notes;
    for (int key : keys) {
        // An instrument has no length of its own, unlike a timbre, so a fixed one stands in when
        // "len" is absent.
        notes.push_back({instrument, key, instrument->velocity, start, start + length.value_or(SAMPLED_NOTE_SECONDS)});
        start += step;
    }
    return PlaySampled(notes).ToMono();
}

}  // namespace quillby::pack
