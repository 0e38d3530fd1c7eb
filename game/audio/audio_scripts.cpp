/*
 * Lets code decide what certain posted events do. `AudioScriptHandler::Init` adds the scripts,
 * each script maps event names to static functions, and `Handle` looks up the posted name and
 * calls the match. The handlers then go back to `AudioWrapper` to set volumes or post the actual
 * sounds.
 */
#include "game/audio/audio_scripts.h"

#include "base/log.h"
#include "base/ordered_map.h"
#include "engine/audio/audio_mixer.h"
#include "game/audio/audio_mixer_wrapper.h"
#include "game/audio/audio_wrapper.h"

namespace quillby::game {

COMPONENT(AudioScriptHandler);

void AudioScriptHandler::Init() {
    const Ref<AudioMixerWrapper> mixer = GetOrAddComponent<AudioMixerWrapper>();
    // Filled before the scripts get the mixer, so that it can already find one by name when they
    // map their actions.
    mixer->PopulateMixerList();
    AddComponent<MusicHandler>()->Init(this, mixer);
    AddComponent<UIAudioHandler>()->Init(this, mixer);
}

void AudioScriptHandler::Map(const std::string& eventName, Action action) {
    // `emplace` leaves an existing entry alone, so the first handler stays when a name is mapped
    // twice. Running `Init` again therefore ends in this exception.
    if (m_mappedActions.emplace(eventName, std::move(action)).second) return;
    throw std::invalid_argument(fmt::format("The audio event '{}' has a handler already", eventName));
}

bool AudioScriptHandler::Handle(const AudioEventArgs& args) const {
    const Action* action = FindValue(m_mappedActions, args.MappedEventName);
    if (action) (*action)(args);
    // True even if the handler chose to play nothing, so a silent button still counts as handled.
    return action != nullptr;
}

void AudioScript::Init(Ref<AudioScriptHandler> audioScriptHandler, Ref<AudioMixerWrapper> audioMixHandler) {
    m_audioScriptHandler = audioScriptHandler;
    m_audioMixerWrapper = audioMixHandler;
    // Last, because `Map` needs the handler stored above.
    MapActions();
}

void MusicHandler::MapActions() {
    Map("ToggleMusicMasterVolume", ToggleMusicMasterVolume);
    Map("ToggleSFXMasterVolume", ToggleSFXMasterVolume);
}

void MusicHandler::ToggleMusicMasterVolume(const ToggleMusicMasterVolumeAudioEventArgs& args) {
    Log::Info("{}", args.EventName);
    // The event carries decibels and the group takes a gain, so 0 dB becomes 1. `FadeTime` is not
    // used.
    AudioWrapper::Instance()->SetEventAudioParameter("MUSIC", "Volume", DecibelsToGain(args.Volume));
}

void MusicHandler::ToggleSFXMasterVolume(const ToggleSFXMasterVolumeAudioEventArgs& args) {
    AudioWrapper::Instance()->SetEventAudioParameter("SFX", "Volume", DecibelsToGain(args.Volume));
}

void UIAudioHandler::MapActions() {
    Map("ButtonAudioEvent", OnButtonClick);
}

void UIAudioHandler::OnButtonClick(const ButtonAudioEventArgs& args) {
    // A booster slot plays its own sounds for selecting and deselecting.
    if (args.SourceGameObject && args.SourceGameObject->Name() == "PreGameBoosterView(Clone)") return;
    switch (args.Sound) {
        case ButtonSound::DefaultClick: return AudioWrapper::Instance()->PostEvent("sfx/ui/ui_select");
        case ButtonSound::BackClick: return AudioWrapper::Instance()->PostEvent("sfx/ui/ui_back");
        case ButtonSound::ClaimRewardClick: return AudioWrapper::Instance()->PostEvent("sfx/ui/ui_claimreward");
        case ButtonSound::Silent: return;
    }
}

}  // namespace quillby::game
