#pragma once

#include <functional>
#include <map>
#include <string>

#include "game/audio/audio_event_args.h"

namespace quillby::game {

class AudioMixerWrapper;

// Holds the event names that audio scripts have taken over: a post of one goes to its handler and plays nothing itself.
class AudioScriptHandler : public Component {
public:
    using Action = std::function<void(const AudioEventArgs&)>;

    // Adds every audio script to its object.
    void Init();
    // Throws if the name is taken.
    void Map(const std::string& eventName, Action action);
    // False if no script has the name. Throws if its handler wants other arguments.
    bool Handle(const AudioEventArgs& args) const;

private:
    std::map<std::string, Action> m_mappedActions;
};

// Game code that decides what some posted events sound like.
class AudioScript : public Component {
public:
    void Init(Ref<AudioScriptHandler> audioScriptHandler, Ref<AudioMixerWrapper> audioMixHandler);

protected:
    virtual void MapActions() = 0;
    Ref<AudioMixerWrapper> Mixer() const { return m_audioMixerWrapper; }

    template <class Args>
    void Map(const std::string& eventName, void (*handler)(const Args&)) {
        m_audioScriptHandler->Map(eventName,
                                  [handler](const AudioEventArgs& args) { handler(dynamic_cast<const Args&>(args)); });
    }

private:
    Ref<AudioScriptHandler> m_audioScriptHandler;
    Ref<AudioMixerWrapper> m_audioMixerWrapper;
};

// Switches the two groups of sound on and off.
class MusicHandler : public AudioScript {
    void MapActions() override;
    static void ToggleMusicMasterVolume(const ToggleMusicMasterVolumeAudioEventArgs& args);
    static void ToggleSFXMasterVolume(const ToggleSFXMasterVolumeAudioEventArgs& args);
};

// Gives every button its click.
class UIAudioHandler : public AudioScript {
    void MapActions() override;
    static void OnButtonClick(const ButtonAudioEventArgs& args);
};

}  // namespace quillby::game
