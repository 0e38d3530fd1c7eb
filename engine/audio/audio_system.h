#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/sound_catalog.h"

namespace quillby::engine {

// The state behind a Voice. To stop, pause or seek, it fades out and lets go of its stream; to go on, it opens another.
struct RunningVoice {
    uint64_t id = 0;
    const SoundInfo* sound = nullptr;
    AudioGroup group = AudioGroup::SFX;
    ObjectId host;
    float volume = 1;
    float pitch = 1;
    float detune = 1;
    float pan = 0;
    float time = 0;
    float fade = 1;
    std::optional<float> seekTo;
    bool isPaused = false;
    bool isStopped = false;
    std::unique_ptr<AudioStream> stream;
};

// The application's sounds and voices. Audio and Voice are its public face.
class AudioSystem : public Object {
public:
    AudioSystem();

    void SetOutput(AudioOutput output);
    Voice Play(std::string_view name, const PlayOptions& options);
    std::vector<Voice> Voices(std::string_view name, Ref<SceneElement> host) const;
    // Null once the voice has been stopped or has ended.
    RunningVoice* FindVoice(uint64_t id);
    const SoundInfo* FindSound(std::string_view name) const;
    const SoundCatalog& Catalog() const { return m_catalog; }
    std::vector<float> TakeMix() { return std::exchange(m_mix, {}); }

    AudioMixer mixer;
    Ref<AudioListener> listener;
    Signal<std::string_view> played;

private:
    bool MakeRoomFor(const SoundInfo& sound);
    float PanOf(const SceneElement& host) const;
    void Update();
    void UpdateVoice(RunningVoice& voice, float dt);
    bool Feed(RunningVoice& voice);
    void MixToMemory(double dt);

    std::filesystem::path m_folder;
    SoundCatalog m_catalog;
    AudioOutput m_output = AudioOutput::None;
    std::unique_ptr<AudioDevice> m_device;
    std::vector<RunningVoice> m_voices;
    uint64_t m_lastId = 0;
    double m_updatedAt;
    double m_framesOwed = 0;
    std::vector<float> m_mix;
};

}  // namespace quillby::engine
