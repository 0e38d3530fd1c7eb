/*
 * Connects objects in the scene to the audio singletons. The toggle reads and flips a switch in
 * `AudioUtils`, and the wrapped sources post or stop their event through `AudioWrapper` as they
 * start or are disabled. `Describe` names the fields and methods that each component exposes.
 */
#include "game/audio/audio_components.h"

#include "engine/application.h"
#include "engine/ui/controls/button.h"
#include "game/audio/audio_utils.h"
#include "game/audio/audio_wrapper.h"

namespace quillby::game {

COMPONENT(AudioToggle);
COMPONENT(WrappedAmbienceSource);
COMPONENT(WrappedAudioSource);
COMPONENT(WrappedMusicSource);
COMPONENT(ButtonAudio);
COMPONENT(AnimationAudio);

void AudioToggle::Describe(Fields<AudioToggle>& fields) {
    fields.Base<Behaviour>();
    FIELD(m_enabledGraphic);
    FIELD(m_disabledGraphic);
    FIELD(m_audioType);
}

void AudioToggle::OnStart() {
    // Needs a `Button` on the same object, as the result is used unchecked.
    GetComponent<Button>()->Clicked.Add(this, &AudioToggle::Clicked);
    UpdateState();
}

bool AudioToggle::IsOn() const {
    const Ref<AudioUtils> switches = AudioUtils::Instance();
    // The toggle keeps no state of its own; whatever is not `Music` goes by the sound switch.
    return m_audioType == AudioType::Music ? switches->IsMusicEnabled() : switches->IsSoundEnabled();
}

void AudioToggle::UpdateState() {
    m_enabledGraphic->SetActive(IsOn());
    m_disabledGraphic->SetActive(!IsOn());
}

void AudioToggle::Clicked() {
    if (m_audioType == AudioType::Music) {
        AudioUtils::Instance()->SetMusicEnabled(!IsOn());
    } else {
        AudioUtils::Instance()->SetSoundEnabled(!IsOn());
    }
    // Comes after the switch has changed, since the graphics are chosen by reading it again.
    UpdateState();
}

void WrappedAmbienceSource::Describe(Fields<WrappedAmbienceSource>& fields) {
    fields.Base<Component>();
    FIELD(m_ambience);
}

void WrappedAmbienceSource::OnStart() {
    // The old ambience must stop first; the other way round, this call could end the one just
    // posted.
    AudioWrapper::Instance()->StopEventAudioAmbience();
    AudioWrapper::Instance()->PostEvent(m_ambience, this);
}

void WrappedAudioSource::Describe(Fields<WrappedAudioSource>& fields) {
    fields.Base<Component>();
    FIELD(m_audioEvent);
}

void WrappedAudioSource::OnStart() {
    AudioWrapper::Instance()->PostEvent(m_audioEvent, this);
}

void WrappedAudioSource::OnDisabled() {
    // Skipped while quitting, so that shutdown does not call on the audio singleton.
    if (!Application::IsQuitting()) AudioWrapper::Instance()->StopEvent(m_audioEvent, this, 0);
}

// Replaces the base version without calling it, so the inherited `m_audioEvent` goes to the music
// calls and is not posted as an effect too. The levels are updated before the music begins.
void WrappedMusicSource::OnStart() {
    GameSpecificAudioMixer::UpdateAudioLevels();
    AudioWrapper::Instance()->PlayEventAudioMusic(m_audioEvent);
}

void WrappedMusicSource::OnDisabled() {
    if (!Application::IsQuitting()) AudioWrapper::Instance()->StopEventAudioMusic();
}

void ButtonAudio::Describe(Fields<ButtonAudio>& fields) {
    fields.Base<Component>();
    FIELD(m_pointerDownAudioEvent);
}

void AnimationAudio::Describe(Fields<AnimationAudio>& fields) {
    fields.Base<Component>();
    METHOD(PlayHeavyWhoosh);
}

}  // namespace quillby::game
