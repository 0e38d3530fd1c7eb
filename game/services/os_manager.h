#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Keeps the game well behaved on the device: it starts the sound, silences it in the background, and gives memory back
// when the device runs short.
class OSManager : public SingletonBehaviour<OSManager> {
public:
    static void LogMemoryUsage();

protected:
    void OnAwake() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;
    void OnLowMemory() override;

private:
    void Init();

    bool m_wasMultiTouchEnabled = true;
    Ref<SceneObject> m_audioManager;
};

}  // namespace quillby::game
