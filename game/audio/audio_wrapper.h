#pragma once

#include <memory>
#include <string_view>

#include "game/audio/audio_event_args.h"

namespace quillby::game {

enum class AudioEventAction { Stop, Pause, Unpause };

// The one way in which the game makes sound. An empty or unknown name is harmless. Delays are in real seconds.
//
//     AudioWrapper::Instance()->PostEvent("sfx/gameplay/tile_match", this);
class IAudioWrapper {
public:
    virtual ~IAudioWrapper() = default;

    // Plays the sound at the source, or in the middle without one, unless an audio script has taken the name over.
    virtual void PostEvent(std::string_view eventName, Ref<SceneElement> source = nullptr, float delay = 0) = 0;
    void PostEvent(std::string_view eventName, float delay) { PostEvent(eventName, nullptr, delay); }
    // Acts on every voice of the sound.
    virtual void PostEvent(std::string_view eventName, AudioEventAction action) = 0;
    // For a name that an audio script handles.
    template <std::derived_from<AudioEventArgs> T>
    void PostEventArgs(std::string_view eventName, T args, float delay = 0) {
        PostSharedArgs(eventName, std::make_shared<T>(std::move(args)), delay);
    }
    void StopEventAudioEvent(std::string_view eventName) { PostEvent(eventName, AudioEventAction::Stop); }

    // One piece of music and one ambience are current at a time. Playing the current music again resumes it.
    virtual void PlayEventAudioMusic(std::string_view musicEventName) = 0;
    virtual void StopEventAudioMusic() = 0;
    virtual void PauseEventAudioMusic() = 0;
    virtual void ResumeEventAudioMusic() = 0;
    // Goes on with the variation "<current music>/<switchName>", if there is such a sound, from the same moment.
    virtual void SetEventAudioMusicSwitch(std::string_view switchName) = 0;
    virtual void PlayEventAudioAmbience(std::string_view ambienceEventName) = 0;
    virtual void StopEventAudioAmbience() = 0;

    // "Volume", from 0 to 1, of the group "MUSIC" or "SFX" or of a sound's voices.
    virtual void SetEventAudioParameter(std::string_view eventName, std::string_view parameterName, float value) = 0;
    // With a duration above 0 the preset goes again by itself.
    virtual void AddEventAudioPreset(std::string_view presetName, float duration) = 0;
    virtual void RemoveEventAudioPreset(std::string_view presetName) = 0;
    // Takes a listener off the main camera, so that the wrapper's own stays the only one.
    virtual void RefreshAudioListener() = 0;

    // These belong to sound back ends that work with banks or with tiered music. Others only warn.
    virtual void PauseEvent(std::string_view eventName, int fadeOutTime);
    virtual void StopEvent(std::string_view eventName, Ref<SceneElement> source, int fadeOutTime);
    virtual void ResumeEvent(std::string_view eventName, int fadeOutTime);
    virtual void LoadBank(std::string_view bankName);
    virtual void UnLoadBank(std::string_view bankName);
    virtual void ClearBanks();
    virtual void SwitchState(std::string_view switchGroupName, std::string_view stateName, Ref<SceneElement> source);
    virtual void SetParameter(std::string_view gameParameter, float value);
    virtual void RunTieredActionPreset(std::string_view actionPresetName, bool ignoreRequiredThemeMismatch);
    virtual void SetTieredLevel(int level, std::string_view transitionPresetName, std::string_view themeName);
    virtual void PlayTieredStinger(std::string_view stingerName, int level);

protected:
    virtual void PostSharedArgs(std::string_view eventName, std::shared_ptr<AudioEventArgs> args, float delay) = 0;
};

class AudioWrapper {
public:
    // Never null: the first call makes the object "AudioManager", and once that has gone at the end of the run, posts
    // are dropped.
    static Ref<IAudioWrapper> Instance();
    static void SetInstance(Ref<IAudioWrapper> wrapper);
};

// Posts through the instance; an empty name is harmless.
void PostSound(std::string_view name, Ref<SceneElement> source = nullptr, float delay = 0);

}  // namespace quillby::game
