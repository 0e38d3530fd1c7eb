#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "game/prelude.h"

namespace quillby::game {

// What a posted event carries to the script that handles it.
struct AudioEventArgs {
    explicit AudioEventArgs(Ref<SceneElement> source) : SourceGameObject(source ? source->GetSceneObject() : nullptr) {}
    AudioEventArgs(const AudioEventArgs&) = default;
    virtual ~AudioEventArgs() = default;

    Ref<SceneObject> SourceGameObject;
    std::string MappedEventName;  // Filled in by the post.
};

ENUMERATION(ButtonSound, DefaultClick = 0, BackClick = 1, ClaimRewardClick = 2, Silent = 3);

// For "ButtonAudioEvent".
struct ButtonAudioEventArgs : AudioEventArgs {
    ButtonAudioEventArgs(Ref<SceneElement> source, ButtonSound sound) : AudioEventArgs(source), Sound(sound) {}

    ButtonSound Sound;
};

struct ToggleVolumeAudioEventArgs : AudioEventArgs {
    ToggleVolumeAudioEventArgs(Ref<SceneElement> source, std::string eventName, float volume, float fadeTime)
        : AudioEventArgs(source), EventName(std::move(eventName)), Volume(volume), FadeTime(fadeTime) {}

    std::string EventName;
    float Volume;    // Decibels: 0 is on and -80 is off.
    float FadeTime;  // The handlers switch at once all the same.
};

// For "ToggleMusicMasterVolume".
struct ToggleMusicMasterVolumeAudioEventArgs : ToggleVolumeAudioEventArgs {
    using ToggleVolumeAudioEventArgs::ToggleVolumeAudioEventArgs;
};

// For "ToggleSFXMasterVolume".
struct ToggleSFXMasterVolumeAudioEventArgs : ToggleVolumeAudioEventArgs {
    using ToggleVolumeAudioEventArgs::ToggleVolumeAudioEventArgs;
};

}  // namespace quillby::game
