#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pack/sound/waveform.h"

namespace quillby::pack {

// A sound effect written on one line: layers joined by "+", then after "|" what holds for the whole sound.
//
//     pop C5 + bell G5 C6 at=.03 step=.06 vol=.5 | vary=1 db=-3
class Recipe {
public:
    explicit Recipe(std::string_view line);

    // Semitones by which each play may differ, up or down.
    float Vary() const { return m_vary; }
    // How many plays may overlap.
    int Voices() const { return m_voices; }

    Waveform Render() const;

private:
    struct Layer {
        std::string voice;
        std::vector<int> keys;
        double at = 0;
        double step = 0.07;
        std::optional<double> length;
        float volume = 1;
        int glide = 0;

        static Layer Parse(std::string_view text);
        Waveform Render() const;
    };

    void ParseOptions(std::string_view text);

    std::vector<Layer> m_layers;
    float m_decibels = 0;
    float m_vary = 0;
    int m_voices = 3;
};

}  // namespace quillby::pack
