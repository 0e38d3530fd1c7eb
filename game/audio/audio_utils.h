#pragma once

#include "base/files.h"
#include "framework/runtime/singleton.h"
#include "game/prelude.h"

namespace quillby::game {

// The player's sound and music switches. A change is heard at once, and written when the game loses focus, pauses or
// ends.
class AudioUtils : public SingletonBehaviour<AudioUtils> {
public:
    static constexpr float FADE_DURATION = 0.5f;

    struct Settings {
        bool soundEnabled = true;
        bool musicEnabled = true;

        static void Describe(Fields<Settings>& fields);
    };

    static Path SaveFile();
    // Both switches are on unless the file says otherwise.
    void Load();
    void Save() const;

    bool IsMusicEnabled() const { return m_settings.musicEnabled; }
    void SetMusicEnabled(bool enabled);
    bool IsSoundEnabled() const { return m_settings.soundEnabled; }
    void SetSoundEnabled(bool enabled);

    void UpdateMusicVolume() const;
    void UpdateSoundVolume() const;
    void UpdateVolumes() const;

protected:
    void OnAwake() override { Load(); }
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool isPaused) override;
    void OnDestroyed() override;

private:
    Settings m_settings;
};

// Switches the two groups of sound without touching the player's settings.
class GameSpecificAudioMixer {
public:
    static void SetMusicOn(bool enable, float fadeTime);
    static void SetSoundOn(bool enable, float fadeTime);
    // Goes back to the player's settings.
    static void UpdateAudioLevels();
};

}  // namespace quillby::game
