#pragma once

#include <filesystem>
#include <vector>

namespace quillby::pack {

// Sound in memory while it is being made: interleaved floating-point samples at one fixed rate.
class Waveform {
public:
    static constexpr int SAMPLE_RATE = 44100;

    Waveform(int channels, double seconds);

    static size_t FramesIn(double seconds);
    static double SecondsInFile(const std::filesystem::path& file);

    size_t Frames() const { return m_samples.size() / m_channels; }
    float* Frame(size_t index) { return m_samples.data() + index * m_channels; }

    // Mixes `other` in, growing as needed. Both have the same number of channels.
    void Add(const Waveform& other, double atSeconds, float gain);
    Waveform ToMono() const;

    // Scales the loudest stretch of `windowSeconds` to `decibels` (RMS), or less if the peaks would leave no headroom.
    void SetLoudness(float decibels, double windowSeconds);
    // Drops the inaudible end and fades what is left, so that the sound stops without a click.
    void TrimTail();

    // The extension chooses the encoding: ".ogg" or ".wav".
    void Save(const std::filesystem::path& file) const;

private:
    float Peak() const;

    size_t m_channels;
    std::vector<float> m_samples;
};

}  // namespace quillby::pack
