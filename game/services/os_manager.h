#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Keeps the game well behaved on the device: it sets the frame rate, how soon the screen may sleep and what the log
// keeps, starts the sound and silences it in the background, gives back the multi-touch that a pause found, and when
// the device runs short of memory it reports on it and lets go of what it can.
class OSManager : public SingletonBehaviour<OSManager> {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr int SCREEN_SLEEP_SECONDS = 180;

    static void LogMemoryUsage();

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;
    void OnLowMemory() override;

private:
    // The sound's part, defined beside the sound (`audio/audio_host.cpp`): starting it, connecting it to the player
    // once the login is under way, and applying the player's volumes.
    static void StartSound();
    static void ConnectSoundToPlayer();
    static void UpdateSoundVolumes();

    void Init();

    bool m_wasMultiTouchEnabled = true;
    Ref<SceneObject> m_audioManager;
};

}  // namespace quillby::game
