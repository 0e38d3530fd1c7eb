/*
 * Keeps two switches in memory and in a JSON file, and turns them into fades of the master
 * volumes. A setter stores the field first and then calls its Update method, which reads the field
 * back and posts an event through AudioWrapper. Disk access is left to the focus, pause and
 * destruction hooks, so a setter writes no file. Load only fills the settings; the volumes follow
 * once UpdateVolumes or a setter runs.
 */
#include "game/audio/audio_utils.h"

#include "base/log.h"
#include "engine/platform/folders.h"
#include "game/audio/audio_wrapper.h"

namespace quillby::game {
namespace {

// 0 dB leaves the level as it is; -80 dB is a ten-thousandth of the amplitude, in effect silence.
float SwitchDecibels(bool isOn) {
    return isOn ? 0 : -80;
}

}  // namespace

COMPONENT(AudioUtils);

void AudioUtils::Settings::Describe(Fields<Settings>& fields) {
    FIELD(soundEnabled);
    FIELD(musicEnabled);
}

Path AudioUtils::SaveFile() {
    return Folders::PersistentData() / "audioSettings.json";
}

void AudioUtils::Load() {
    try {
        m_settings = FromJson<Settings>(ReadFile(SaveFile()));
    } catch (const std::exception&) {
        // Resets both fields, so a Load that fails later in the run does not keep the earlier
        // values.
        m_settings = {};
    }
}

void AudioUtils::Save() const {
    try {
        WriteFileAtomically(SaveFile(), ToJson(m_settings));
    } catch (const FileError& error) {
        // In a folder that may only be read the settings last until the game ends, as the player has been told.
        if (error.IsReadOnly()) {
            Log::Warning("The audio settings last until the game ends, for their folder takes no write: {}",
                         error.what());
        } else {
            Log::Error("Failed to save audio settings: {}", error.what());
        }
    } catch (const std::exception& error) {
        Log::Error("Failed to save audio settings: {}", error.what());
    }
}

void AudioUtils::SetMusicEnabled(bool enabled) {
    m_settings.musicEnabled = enabled;
    UpdateMusicVolume();
}

void AudioUtils::SetSoundEnabled(bool enabled) {
    m_settings.soundEnabled = enabled;
    UpdateSoundVolume();
}

void AudioUtils::UpdateMusicVolume() const {
    GameSpecificAudioMixer::SetMusicOn(IsMusicEnabled(), FADE_DURATION);
}

void AudioUtils::UpdateSoundVolume() const {
    GameSpecificAudioMixer::SetSoundOn(IsSoundEnabled(), FADE_DURATION);
}

void AudioUtils::UpdateVolumes() const {
    UpdateMusicVolume();
    UpdateSoundVolume();
}

void AudioUtils::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Save();
}

// Mobile systems may end an app in the background without another callback, so this may be the
// last chance to write.
void AudioUtils::OnApplicationPause(bool isPaused) {
    if (isPaused) Save();
}

void AudioUtils::OnDestroyed() {
    Save();
    SingletonBehaviour::OnDestroyed();
}

// SetMusicOn(false, 0.5f) posts a target of -80 with a fade of 0.5. The fade itself is up to the
// audio script that handles the event.
void GameSpecificAudioMixer::SetMusicOn(bool enable, float fadeTime) {
    const ToggleMusicMasterVolumeAudioEventArgs args(nullptr, "MUSIC", SwitchDecibels(enable), fadeTime);
    AudioWrapper::Instance()->PostEventArgs("ToggleMusicMasterVolume", args);
}

void GameSpecificAudioMixer::SetSoundOn(bool enable, float fadeTime) {
    const ToggleSFXMasterVolumeAudioEventArgs args(nullptr, "SFX", SwitchDecibels(enable), fadeTime);
    AudioWrapper::Instance()->PostEventArgs("ToggleSFXMasterVolume", args);
}

void GameSpecificAudioMixer::UpdateAudioLevels() {
    AudioUtils::Instance()->UpdateVolumes();
}

}  // namespace quillby::game
