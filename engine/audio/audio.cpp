/*
 * Passes the game's audio calls on to the AudioSystem service. A Voice carries just an id and
 * looks up its running voice at every call, so a handle may outlive its sound: reading then gives
 * false or 0, and setting does nothing. Setters only change the running voice's record.
 */
#include "engine/audio/audio.h"

#include "engine/application.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/frame_time.h"

namespace quillby::engine {
namespace {

RunningVoice* VoiceOf(uint64_t id) {
    // FindService, unlike Service, does not create the system, so asking about a voice never
    // starts it and needs no running application.
    AudioSystem* system = FindService<AudioSystem>();
    return system ? system->FindVoice(id) : nullptr;
}

}  // namespace

bool Voice::IsPlaying() const {
    return VoiceOf(m_id) != nullptr;
}

float Voice::Time() const {
    const RunningVoice* voice = VoiceOf(m_id);
    // A seek that is still pending counts as the position: right after Seek(3) this gives 3,
    // whatever voice->time says. An ended voice gives 0, as one at its start may, so IsPlaying is
    // what tells them apart.
    return voice ? voice->seekTo.value_or(voice->time) : 0;
}

float Voice::Volume() const {
    const RunningVoice* voice = VoiceOf(m_id);
    return voice ? voice->volume : 0;
}

void Voice::SetVolume(float volume) const {
    if (RunningVoice* voice = VoiceOf(m_id)) voice->volume = volume;
}

void Voice::SetPitch(float pitch) const {
    if (RunningVoice* voice = VoiceOf(m_id)) voice->pitch = pitch;
}

void Voice::SetPaused(bool paused) const {
    if (RunningVoice* voice = VoiceOf(m_id)) voice->isPaused = paused;
}

void Voice::Seek(float seconds) const {
    // Leaves a request and does not touch the time itself. Negative positions become 0, and a
    // second seek replaces one still pending.
    if (RunningVoice* voice = VoiceOf(m_id)) voice->seekTo = std::max(seconds, 0.0f);
}

void Voice::Stop() const {
    // Sets a mark only; the voice is not removed here.
    if (RunningVoice* voice = VoiceOf(m_id)) voice->isStopped = true;
}

COMPONENT(AudioListener);

void AudioListener::Listen() {
    // There is one listener, and the latest call replaces the one before.
    Service<AudioSystem>().listener = this;
}

void Audio::SetOutput(AudioOutput output) {
    Service<AudioSystem>().SetOutput(output);
}

Voice Audio::Play(std::string_view name, const PlayOptions& options) {
    return Service<AudioSystem>().Play(name, options);
}

std::vector<Voice> Audio::Voices(std::string_view name, Ref<SceneElement> host) {
    return Service<AudioSystem>().Voices(name, host);
}

bool Audio::Exists(std::string_view name) {
    return Service<AudioSystem>().FindSound(name) != nullptr;
}

float Audio::Length(std::string_view name) {
    const SoundInfo* sound = Service<AudioSystem>().FindSound(name);
    // An unknown sound has length 0; Exists tells it from a known one.
    return sound ? sound->seconds : 0;
}

std::vector<std::string> Audio::Names(std::string_view prefix) {
    std::vector<std::string> names;
    for (const auto& [name, sound] : Service<AudioSystem>().Catalog()) {
        // An empty prefix fits every name. The order is the catalog's own.
        if (name.starts_with(prefix)) names.push_back(name);
    }
    return names;
}

AudioMixer& Audio::Mixer() {
    return Service<AudioSystem>().mixer;
}

double Audio::Clock() {
    // Comes from the frame's time and not from the AudioSystem, so reading it does not create the
    // service.
    return FrameTime::UnscaledNow();
}

Signal<std::string_view>& Audio::Played() {
    return Service<AudioSystem>().played;
}

std::vector<float> Audio::TakeMix() {
    return Service<AudioSystem>().TakeMix();
}

}  // namespace quillby::engine
