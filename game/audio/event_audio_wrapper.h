#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "game/audio/audio_wrapper.h"

namespace quillby::game {

class AudioScriptHandler;

// The game's IAudioWrapper, on the engine's named sounds. Its object hosts the whole sound layer and outlives scenes.
// It owns the listener, which follows the main camera, and holds the current music while its object is inactive.
class EventAudioWrapper : public Component, public IAudioWrapper {
public:
    static void Describe(Fields<EventAudioWrapper>& fields);

    using IAudioWrapper::PostEvent;
    void PostEvent(std::string_view eventName, Ref<SceneElement> source = nullptr, float delay = 0) override;
    void PostEvent(std::string_view eventName, AudioEventAction action) override;

    void PlayEventAudioMusic(std::string_view musicEventName) override;
    void StopEventAudioMusic() override;
    void PauseEventAudioMusic() override { m_music.SetPaused(true); }
    void ResumeEventAudioMusic() override { m_music.SetPaused(false); }
    void SetEventAudioMusicSwitch(std::string_view switchName) override;
    void PlayEventAudioAmbience(std::string_view ambienceEventName) override;
    void StopEventAudioAmbience() override;

    void SetEventAudioParameter(std::string_view eventName, std::string_view parameterName, float value) override;
    void AddEventAudioPreset(std::string_view presetName, float duration) override;
    void RemoveEventAudioPreset(std::string_view presetName) override;
    void RefreshAudioListener() override;

protected:
    void PostSharedArgs(std::string_view eventName, std::shared_ptr<AudioEventArgs> args, float delay) override;
    void OnAwake() override;
    void OnEnabled() override { ResumeEventAudioMusic(); }
    void OnDisabled() override { PauseEventAudioMusic(); }
    void OnDestroyed() override { m_initiated = false; }

private:
    void After(float delay, Callback<> call);
    void PlaceListener();

    bool m_listener2D = true;
    float m_smoothPan = 25;  // The further the listener stands back from the board, the gentler the panning.

    bool m_initiated = false;
    Ref<AudioScriptHandler> m_audioScriptHandler;
    Ref<AudioListener> m_audioListener;
    std::string m_currentMusicEventName;
    std::string m_currentAmbienceEventName;
    Voice m_music;
    Voice m_ambience;
};

}  // namespace quillby::game
