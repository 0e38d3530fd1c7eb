#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillby::pack {

// The pieces of `text` between separators and without blanks around them; empty ones are dropped.
std::vector<std::string> Pieces(std::string_view text, std::string_view separators = " \n");

// The MIDI key of a note such as "C4" (60), "F#5" or "Bb2".
std::optional<int> ParseKey(std::string_view note);

// A chord symbol such as "Dm7", "Bb6" or "A7b9".
struct Chord {
    int root = 0;                // 0 is C
    std::array<int, 4> tones{};  // semitones above the root: third, fifth, seventh (or sixth), and a colour note

    static Chord Parse(std::string_view symbol);
};

// One word of a line of bars, with its place in beats.
struct Slot {
    std::string word;
    double start = 0;
    double end = 0;
};

// A line of bars such as "D5 - . A4 | F4 -". The words of a bar share its time evenly; "-" holds the word before and
// "." rests.
struct Bars {
    std::vector<Slot> slots;
    double beats = 0;

    static Bars Parse(std::string_view line, int beatsPerBar);
};

}  // namespace quillby::pack
