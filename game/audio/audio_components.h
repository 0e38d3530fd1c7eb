#pragma once

#include <string>

#include "framework/runtime/behaviour.h"
#include "game/prelude.h"

// The components by which templates make sound without code of their own.
namespace quillby::game {

// Makes the button on its object flip the sound or the music switch, and shows one of two graphics.
class AudioToggle : public Behaviour {
public:
    NESTED_ENUMERATION(AudioType, Sound = 0, Music = 1);
    static void Describe(Fields<AudioToggle>& fields);

    void UpdateState();
    void Clicked();

protected:
    void OnStart() override;

private:
    bool IsOn() const;

    Ref<SceneObject> m_enabledGraphic;
    Ref<SceneObject> m_disabledGraphic;
    AudioType m_audioType = AudioType::Sound;
};

// Ends the current ambience and plays its own when it starts.
class WrappedAmbienceSource : public Component {
public:
    static void Describe(Fields<WrappedAmbienceSource>& fields);

protected:
    void OnStart() override;

private:
    std::string m_ambience;
};

// Plays a sound when it starts.
class WrappedAudioSource : public Component {
public:
    static void Describe(Fields<WrappedAudioSource>& fields);

protected:
    void OnStart() override;
    void OnDisabled() override;

    std::string m_audioEvent;
};

// Plays the current music from its start until it is disabled.
class WrappedMusicSource : public WrappedAudioSource {
protected:
    void OnStart() override;
    void OnDisabled() override;
};

// Notes the sound that belongs to pressing a button.
class ButtonAudio : public Component {
public:
    static void Describe(Fields<ButtonAudio>& fields);

private:
    std::string m_pointerDownAudioEvent;
};

// Takes the cues of clips that mark a whoosh, and keeps them silent.
class AnimationAudio : public Component {
public:
    static void Describe(Fields<AnimationAudio>& fields);

    void PlayHeavyWhoosh() {}
};

}  // namespace quillby::game
