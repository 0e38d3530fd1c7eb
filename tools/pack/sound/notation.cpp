/*
 * Reads the text notation that recipes and scores share: notes, chord symbols and lines of bars.
 * One helper takes the pitch letter and shortens the caller's view, so notes and chords go on with
 * what follows it. An unreadable note gives nullopt, while an unreadable chord throws.
 */
#include "tools/pack/sound/notation.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

namespace quillby::pack {
namespace {

// Takes a letter and its sharp or flat off the front of `text`.
std::optional<int> TakePitchClass(std::string_view& text) {
    // A letter's index is its semitone above C: F is 5, B is 11. An accidental may step outside 0
    // to 11, so Cb is -1.
    constexpr std::string_view LETTERS = "C D EF G A B";
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    int pitch = static_cast<int>(LETTERS.find(text[0]));
    text.remove_prefix(1);
    if (text.starts_with('#') || text.starts_with('b')) {
        pitch += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    return pitch;
}

}  // namespace

std::vector<std::string> Pieces(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, text.find_first_of(separators));
        // The last piece has no separator after it, hence the limit.
        text.remove_prefix(std::min(text.size(), piece.size() + 1));
        const size_t first = piece.find_first_not_of(" \n");
        if (first == std::string_view::npos) continue;
        pieces.emplace_back(piece.substr(first, piece.find_last_not_of(" \n") + 1 - first));
    }
    return pieces;
}

std::optional<int> ParseKey(std::string_view note) {
    const std::optional<int> pitch = TakePitchClass(note);
    if (!pitch || note.size() != 1 || note[0] < '0' || note[0] > '8') return std::nullopt;
    // C4 is 0 + 12 * 5 = 60. Cb4 is 59, because the -1 is not wrapped.
    return *pitch + 12 * (note[0] - '0' + 1);
}

Chord Chord::Parse(std::string_view symbol) {
    static const std::map<std::string_view, std::array<int, 4>> KINDS = {
        {"6", {4, 7, 9, 14}},    {"maj7", {4, 7, 11, 14}}, {"7", {4, 7, 10, 7}},   {"9", {4, 7, 10, 14}},
        {"13", {4, 7, 10, 9}},   {"7b9", {4, 7, 10, 13}},  {"7#5", {4, 8, 10, 8}}, {"sus", {5, 7, 10, 14}},
        {"m6", {3, 7, 9, 7}},    {"m7", {3, 7, 10, 7}},    {"m9", {3, 7, 10, 14}}, {"mM7", {3, 7, 11, 7}},
        {"m7b5", {3, 6, 10, 6}}, {"dim", {3, 6, 9, 6}},
    };
    std::string_view kindName = symbol;
    const std::optional<int> root = TakePitchClass(kindName);
    // The root must be off by now: "Dm7" looks up "m7". A bare "D" leaves an empty kind, which the
    // table lacks, and throws.
    const auto kind = KINDS.find(kindName);
    if (!root || kind == KINDS.end()) throw std::runtime_error(fmt::format("unknown chord '{}'", symbol));
    return {(*root + 12) % 12, kind->second};
}

Bars Bars::Parse(std::string_view line, int beatsPerBar) {
    Bars bars;
    // True at first, so that a leading "-" never reaches for the back of empty slots.
    bool resting = true;
    for (const std::string& bar : Pieces(line, "|")) {
        const std::vector<std::string> words = Pieces(bar);
        const auto beatOf = [&](size_t index) {
            return bars.beats + static_cast<double>(index * beatsPerBar) / static_cast<double>(words.size());
        };
        for (size_t i = 0; i < words.size(); ++i) {
            if (words[i] == "-") {
                if (!resting) bars.slots.back().end = beatOf(i + 1);
                continue;
            }
            resting = words[i] == ".";
            if (!resting) bars.slots.push_back({words[i], beatOf(i), beatOf(i + 1)});
        }
        // With four beats, "D5 - . A4" gives D5 from 0 to 2 and A4 from 3 to 4. An empty bar is
        // dropped by Pieces and takes no time, so a silent bar needs a ".".
        bars.beats += beatsPerBar;
    }
    return bars;
}

}  // namespace quillby::pack
