/*
 * Plays sound files through OpenAL, reading them with libsndfile. Each stream owns a source and a
 * ring of buffers: Update takes back the spent ones, refills a few from the file and restarts the
 * source if it ran dry. The device owns the context, and either plays to the speakers or renders
 * into memory when Mix is called. OpenAL calls act on the current context, so one device is open
 * at a time and its streams go first.
 */
#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fmt/format.h>
#include <sndfile.h>

#include "engine/audio/audio_device.h"

namespace quillby::engine {
namespace {

// Three seconds are read ahead, which carries a song through the longest frames, but only a little in any one frame.
constexpr int BUFFER_COUNT = 12;
constexpr int BUFFERS_PER_SECOND = 4;
constexpr int BUFFERS_PER_UPDATE = 2;
constexpr size_t FADE_IN_SAMPLES = 512;

class OpenAlStream final : public AudioStream {
public:
    OpenAlStream(const std::filesystem::path& file, float fromSeconds)
        : m_file(sf_open(file.c_str(), SFM_READ, &m_info), sf_close), m_startsMidway(fromSeconds > 0) {
        // Both checks come before any OpenAL object is made, since the destructor does not run
        // when the constructor throws.
        if (!m_file) throw std::runtime_error(fmt::format("Cannot play {}: {}", file.string(), sf_strerror(nullptr)));
        if (m_info.channels > 2) throw std::runtime_error(fmt::format("{} is not mono or stereo", file.string()));
        const auto frame = static_cast<sf_count_t>(static_cast<double>(fromSeconds) * m_info.samplerate);
        // A start beyond the end is held to the end, where nothing is read and the first Update
        // returns false.
        if (m_startsMidway) sf_seek(m_file.get(), std::min(frame, m_info.frames), SEEK_SET);

        alGenSources(1, &m_source);
        // Without rolloff the distance does not change the loudness, so the position below serves
        // only for panning.
        alSourcef(m_source, AL_ROLLOFF_FACTOR, 0);
        alGenBuffers(BUFFER_COUNT, m_buffers.data());
        m_idleBuffers.assign(m_buffers.begin(), m_buffers.end());
    }

    ~OpenAlStream() override {
        // The source goes first, because OpenAL refuses to delete buffers that are still queued on
        // one.
        alDeleteSources(1, &m_source);
        alDeleteBuffers(BUFFER_COUNT, m_buffers.data());
    }

    bool Update(float gain, float pitch, float pan) override {
        alSourcef(m_source, AL_GAIN, gain);
        alSourcef(m_source, AL_PITCH, pitch);
        // A point ahead of the listener, shifted sideways. OpenAL pans only mono sounds by it;
        // stereo ones play as they are.
        alSource3f(m_source, AL_POSITION, pan, 0, -1);

        // Asked first: a source that runs dry after this would otherwise play its spent buffers again.
        const bool wasPlaying = Get(AL_SOURCE_STATE) == AL_PLAYING;
        for (int spent = Get(AL_BUFFERS_PROCESSED); spent > 0; --spent) {
            alSourceUnqueueBuffers(m_source, 1, &m_idleBuffers.emplace_back());
        }
        // Two quarter seconds are queued at the start, and the ring is full after six updates if
        // none is spent meanwhile.
        for (int i = 0; i < BUFFERS_PER_UPDATE && !m_idleBuffers.empty() && !m_isAllRead; ++i) QueueNext();

        // The spent buffers are already off the queue, so zero means that all was heard and no
        // more could be read.
        if (Get(AL_BUFFERS_QUEUED) == 0) return false;
        // Starts a new source, and also one that stopped because a long frame let its queue run
        // out.
        if (!wasPlaying) alSourcePlay(m_source);
        return true;
    }

private:
    int Get(ALenum property) const {
        ALint value = 0;
        alGetSourcei(m_source, property, &value);
        return value;
    }

    void QueueNext() {
        // A quarter of a second: 11025 frames at 44100 Hz, which is 22050 samples in stereo.
        m_samples.resize(static_cast<size_t>(m_info.samplerate / BUFFERS_PER_SECOND) * m_info.channels);
        const auto count = static_cast<size_t>(sf_read_float(m_file.get(), m_samples.data(), std::ssize(m_samples)));
        // A file that ends exactly with a buffer shows it only at the next read, which returns 0
        // and leaves the buffer idle.
        m_isAllRead = count < m_samples.size();
        if (count == 0) return;
        if (std::exchange(m_startsMidway, false)) {
            for (size_t i = 0; i < std::min(count, FADE_IN_SAMPLES); ++i) {
                // Cutting into the middle of a wave would click, so the first samples rise from 0;
                // sample 256 is at half. A sound played from its beginning keeps its attack.
                m_samples[i] *= static_cast<float>(i) / FADE_IN_SAMPLES;
            }
        }
        const ALenum format = m_info.channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32;
        const auto bytes = static_cast<ALsizei>(count * sizeof(float));
        alBufferData(m_idleBuffers.back(), format, m_samples.data(), bytes, m_info.samplerate);
        alSourceQueueBuffers(m_source, 1, &m_idleBuffers.back());
        m_idleBuffers.pop_back();
    }

    // Must be declared before m_file: sf_open fills it in while m_file is initialized, and a later
    // initializer would wipe that.
    SF_INFO m_info{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> m_file;
    bool m_startsMidway;
    bool m_isAllRead = false;
    ALuint m_source = 0;
    std::array<ALuint, BUFFER_COUNT> m_buffers{};
    std::vector<ALuint> m_idleBuffers;
    std::vector<float> m_samples;
};

class OpenAlDevice final : public AudioDevice {
public:
    static std::unique_ptr<AudioDevice> Open(ALCdevice* device, std::vector<ALCint> attributes) {
        if (!device) return nullptr;
        // The closing 0 ends the list for OpenAL, so the caller's pairs must come before it.
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE, 0});
        // Owned before it is checked, so that a failure below still closes the device.
        auto opened = std::make_unique<OpenAlDevice>(device, alcCreateContext(device, attributes.data()));
        if (!opened->m_context || !alcMakeContextCurrent(opened->m_context)) return nullptr;
        return opened;
    }

    OpenAlDevice(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {}

    ~OpenAlDevice() override {
        // A context must not be current when it is destroyed, and it must be gone before its
        // device is closed.
        alcMakeContextCurrent(nullptr);
        if (m_context) alcDestroyContext(m_context);
        alcCloseDevice(m_device);
    }

    std::unique_ptr<AudioStream> OpenStream(const std::filesystem::path& file, float fromSeconds) override {
        return std::make_unique<OpenAlStream>(file, fromSeconds);
    }

    void Mix(std::span<float> samples) override {
        // OpenAL counts frames, each of them a left and a right sample.
        alcRenderSamplesSOFT(m_device, samples.data(), static_cast<ALCsizei>(samples.size() / 2));
    }

private:
    ALCdevice* m_device;
    ALCcontext* m_context;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::OpenSpeakers() {
    return OpenAlDevice::Open(alcOpenDevice(nullptr), {});
}

std::unique_ptr<AudioDevice> AudioDevice::OpenMemory(int sampleRate) {
    return OpenAlDevice::Open(
        alcLoopbackOpenDeviceSOFT(nullptr),
        {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate});
}

}  // namespace quillby::engine
