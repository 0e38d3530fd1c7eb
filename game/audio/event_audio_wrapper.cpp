/*
 * Plays named sounds through the engine's Audio calls. A post is stamped with its name, held back
 * by After if it has a delay, and offered to the AudioScriptHandler first; what no script takes is
 * played as a sound if it came as a plain post, and logged if it came with its own arguments.
 * Music and ambience each keep one voice and the name it was requested under, so a repeated
 * request is recognised. Before OnAwake has finished and after OnDestroyed, m_initiated is false
 * and nothing new is started.
 */
#include "game/audio/event_audio_wrapper.h"

#include "base/log.h"
#include "engine/application.h"
#include "engine/render/camera.h"
#include "framework/runtime/routine_extensions.h"
#include "game/audio/audio_scripts.h"

namespace quillby::game {

COMPONENT(EventAudioWrapper);

void EventAudioWrapper::Describe(Fields<EventAudioWrapper>& fields) {
    fields.Base<Component>();
    FIELD(m_listener2D);
    FIELD(m_smoothPan);
}

void EventAudioWrapper::OnAwake() {
    m_audioScriptHandler = GetOrAddComponent<AudioScriptHandler>();
    m_audioScriptHandler->Init();
    KeepAcrossScenes(this);
    AudioWrapper::SetInstance(this);

    // Has to run before the wrapper's own listener is made, or the search could find that one.
    Destroy(FindObjectOfType<AudioListener>());
    m_audioListener = SceneObject::Create("Listener", this)->AddComponent<AudioListener>();
    PlaceListener();
    OnFrame(FramePhase::Update).Add(this, &EventAudioWrapper::PlaceListener);
    // Set last, since the posts use the script handler without a null check.
    m_initiated = true;
}

void EventAudioWrapper::PlaceListener() {
    if (!m_audioListener) return;
    const Ref<Camera> camera = Camera::Main();
    Transform& listener = *m_audioListener->GetTransform();
    if (m_listener2D) {
        // With the default of 25, a camera at (3, 2, -10) puts the listener at (3, 2, -25), its
        // rotation untouched. Without a camera it goes to the origin here, while in the other mode
        // it stays where it was.
        listener.SetPosition(camera ? camera->GetTransform()->Position().WithZ(-m_smoothPan) : Vec3::ZERO);
    } else if (camera) {
        listener.SetPosition(camera->GetTransform()->Position());
        listener.SetRotation(camera->GetTransform()->Rotation());
    }
}

void EventAudioWrapper::RefreshAudioListener() {
    if (const Ref<Camera> camera = Camera::Main()) Destroy(camera->GetComponent<AudioListener>());
    if (m_audioListener) m_audioListener->Listen();
}

// Without a delay the call runs before After returns; otherwise a routine on this component waits
// in real time, so a slowed or stopped game clock does not hold it up.
void EventAudioWrapper::After(float delay, Callback<> call) {
    if (delay <= 0) return Guarded(call);
    // The lambda captures nothing on purpose: a coroutine copies its parameters into its frame,
    // but captures would stay in the closure, which is gone once After returns.
    const auto wait = [](float seconds, Callback<> then) -> Steps {
        co_yield Co::WaitRealtime(seconds);
        then();
    };
    RunEngineRoutine(this, wait(delay, std::move(call)));
}

void EventAudioWrapper::PostEvent(std::string_view eventName, Ref<SceneElement> source, float delay) {
    if (!m_initiated) return;
    // Scripts see this wrapper as the source when none is given, while Audio::Play below still
    // gets the null source.
    AudioEventArgs args(source ? source : this);
    args.MappedEventName = eventName;
    After(delay, [this, args, source] {
        if (!m_audioScriptHandler->Handle(args)) Audio::Play(args.MappedEventName, {.host = source});
    });
}

// The shared pointer keeps the derived object whole until a delayed call runs; a copy as plain
// AudioEventArgs would lose its extra fields.
void EventAudioWrapper::PostSharedArgs(std::string_view eventName, std::shared_ptr<AudioEventArgs> args, float delay) {
    if (!m_initiated) return;
    args->MappedEventName = eventName;
    After(delay, [this, args] {
        if (m_audioScriptHandler->Handle(*args)) return;
        Log::Warning("No mapped method found for custom audio event{}", args->MappedEventName);
    });
}

void EventAudioWrapper::PostEvent(std::string_view eventName, AudioEventAction action) {
    for (const Voice& voice : Audio::Voices(eventName)) {
        if (action == AudioEventAction::Stop) {
            voice.Stop();
        } else {
            // Pause passes true, Unpause false.
            voice.SetPaused(action == AudioEventAction::Pause);
        }
    }
}

void EventAudioWrapper::PlayEventAudioMusic(std::string_view musicEventName) {
    if (!m_initiated) return;
    // The name is the requested one even after a switch, so asking for "music/map" while
    // "music/map/night" plays resumes that variation.
    if (musicEventName == m_currentMusicEventName) return ResumeEventAudioMusic();
    StopEventAudioMusic();
    m_music = Audio::Play(musicEventName);
    m_currentMusicEventName = musicEventName;
}

void EventAudioWrapper::StopEventAudioMusic() {
    m_music.Stop();
    m_currentMusicEventName.clear();
}

// With "music/map" current, "night" gives "music/map/night". The current name is left alone, so a
// later "day" gives "music/map/day". A variation that does not exist leaves the music playing.
void EventAudioWrapper::SetEventAudioMusicSwitch(std::string_view switchName) {
    const std::string variation = fmt::format("{}/{}", m_currentMusicEventName, switchName);
    if (!m_initiated || !Audio::Exists(variation)) return;
    // The new voice starts and takes over the old one's position before the old one stops, so the
    // music has no gap.
    const Voice before = std::exchange(m_music, Audio::Play(variation));
    m_music.Seek(before.Time());
    before.Stop();
}

void EventAudioWrapper::PlayEventAudioAmbience(std::string_view ambienceEventName) {
    if (!m_initiated || ambienceEventName == m_currentAmbienceEventName) return;
    StopEventAudioAmbience();
    m_ambience = Audio::Play(ambienceEventName);
    m_currentAmbienceEventName = ambienceEventName;
}

void EventAudioWrapper::StopEventAudioAmbience() {
    m_ambience.Stop();
    m_currentAmbienceEventName.clear();
}

void EventAudioWrapper::SetEventAudioParameter(std::string_view eventName, std::string_view parameterName,
                                               float value) {
    if (parameterName != "Volume") return;
    // Both lookups are made: a group name sets the mixer, and voices that carry the name are set
    // as well.
    if (const std::optional<AudioGroup> group = ParseEnum<AudioGroup>(eventName))
        Audio::Mixer().SetVolume(*group, value);
    for (const Voice& voice : Audio::Voices(eventName)) voice.SetVolume(value);
}

void EventAudioWrapper::AddEventAudioPreset(std::string_view presetName, float duration) {
    if (!m_initiated) return;
    // The delayed removal needs a string of its own, as the caller's view may be gone by then.
    const std::string preset(presetName);
    Audio::Mixer().AddPreset(preset);
    if (duration > 0) After(duration, [this, preset] { RemoveEventAudioPreset(preset); });
}

void EventAudioWrapper::RemoveEventAudioPreset(std::string_view presetName) {
    if (m_initiated) Audio::Mixer().RemovePreset(std::string(presetName));
}

}  // namespace quillby::game
