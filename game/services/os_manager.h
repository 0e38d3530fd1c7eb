#pragma once

#include "game/prelude.h"

namespace quillby::game {

// Keeps the game well behaved on the device: it starts the sound, silences it in the background, and reports on memory
// when the device runs short.
class OSManager : public SingletonBehaviour<OSManager> {
public:
    static void LogMemoryUsage();

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;
    void OnLowMemory() override;

private:
    void Init();

    Ref<SceneObject> m_audioManager;
};

}  // namespace quillby::game
