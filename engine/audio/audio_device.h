#pragma once

#include <filesystem>
#include <memory>
#include <span>

namespace quillby::engine {

// One sound file on its way to the mix. It falls silent when it is destroyed.
class AudioStream {
public:
    virtual ~AudioStream() = default;

    // Sets the voice up and reads ahead. `pan` runs from -1 (left) to 1. False once everything has been heard.
    virtual bool Update(float gain, float pitch, float pan) = 0;
};

// Mixes streams, through a limiter, to the speakers or to memory. It must outlive its streams.
class AudioDevice {
public:
    // Null when there is none.
    static std::unique_ptr<AudioDevice> OpenSpeakers();
    static std::unique_ptr<AudioDevice> OpenMemory(int sampleRate);
    virtual ~AudioDevice() = default;

    // Throws when the file cannot be played.
    virtual std::unique_ptr<AudioStream> OpenStream(const std::filesystem::path& file, float fromSeconds) = 0;
    // Only for memory: mixes the next stereo samples.
    virtual void Mix(std::span<float> samples) = 0;
};

}  // namespace quillby::engine
