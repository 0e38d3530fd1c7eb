#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/scene/callback.h"
#include "engine/scene/component.h"

namespace quillby::engine {

// Where the mix goes. Voices start, last and end alike with each.
enum class AudioOutput { None, Device, Memory };

// One playing of a sound. Every call is harmless on an empty handle and after the voice has ended, and none clicks.
class Voice {
public:
    Voice() = default;

    // Also while it is paused.
    bool IsPlaying() const;
    // Seconds into the sound.
    float Time() const;
    float Volume() const;
    void SetVolume(float volume) const;
    // A factor of speed and pitch together.
    void SetPitch(float pitch) const;
    void SetPaused(bool paused) const;
    void Seek(float seconds) const;
    void Stop() const;

private:
    friend class AudioSystem;
    explicit Voice(uint64_t id) : m_id(id) {}

    uint64_t m_id = 0;
};

struct PlayOptions {
    // Places an effect left or right of the listener. The voice outlives its host.
    Ref<SceneElement> host;
    float volume = 1;
    float pitch = 1;
};

// The point from which effects are heard. Without one they all sound in the middle.
class AudioListener : public Component {
public:
    // Makes this the listener that counts, as enabling it does.
    void Listen();

protected:
    void OnEnabled() override { Listen(); }
};

// Plays the sounds that the content builder made, by name. Names that begin with "sfx/" belong to the group "SFX" and
// all others to "MUSIC". Every voice ends by itself, and the mix never clips.
class Audio {
public:
    static constexpr int SAMPLE_RATE = 44100;

    // The output starts as None, and stays so when there is no device.
    static void SetOutput(AudioOutput output);

    // An empty or unknown name plays nothing. Neither does an effect that began a moment ago, since it would only
    // make that one louder.
    static Voice Play(std::string_view name, const PlayOptions& options = {});
    // The voices of that sound on the host's scene object, or with no host all of them.
    static std::vector<Voice> Voices(std::string_view name, Ref<SceneElement> host = nullptr);

    static bool Exists(std::string_view name);
    // In seconds; 0 for an unknown name.
    static float Length(std::string_view name);
    // In alphabetical order.
    static std::vector<std::string> Names(std::string_view prefix = {});

    static AudioMixer& Mixer();
    // Seconds that only grow, whatever the game's clocks do, and stand still within a frame.
    static double Clock();
    // Fired with the name of every sound that Play is asked for.
    static Signal<std::string_view>& Played();
    // What AudioOutput::Memory has mixed since the last call: left and right samples in turn.
    static std::vector<float> TakeMix();
};

}  // namespace quillby::engine
