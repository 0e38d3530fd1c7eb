#include "game/services/os_manager.h"

#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "game/services/crash_report_attachments.h"

namespace quillby::game {

COMPONENT(OSManager);

void OSManager::OnAwake() {
    StartSound();
    if (!GetComponent<CrashReportAttachments>()) AddComponent<CrashReportAttachments>();
    Init();
}

// Not earlier, since waiting for the login starts it.
void OSManager::OnStart() {
    ConnectSoundToPlayer();
}

void OSManager::Init() {
    Invoke(this, [] { UpdateSoundVolumes(); }, 0);
    const Vec2 size = Screen::SafeArea().Size();
    Log::Info("Screen safe area: {} x {}", size.x, size.y);
}

void OSManager::OnApplicationPause(bool isPaused) {
    Log::Info("Application paused: {}", isPaused);
    // It is kept because it cannot be found while it is inactive.
    if (!m_audioManager) m_audioManager = SceneObject::Find("AudioManager");
    if (m_audioManager) m_audioManager->SetActive(!isPaused);
    if (!isPaused) Init();
}

void OSManager::OnApplicationQuit() {
    Log::Info("Application quits");
}

// Nothing on screen changes: what goes is read again when it is next needed.
void OSManager::OnLowMemory() {
    Log::Warning("Low memory!");
    LogMemoryUsage();
    Log::Info("Collecting garbage");
    Device::ReleaseFreedMemory();
    Log::Info("Unloading unused assets");
    Assets::UnloadUnused();
    LogMemoryUsage();
}

void OSManager::LogMemoryUsage() {
    constexpr double MEGABYTE = 1 << 20;
    Log::Info("Profiler total memory: {:.1f}/{}", static_cast<double>(Device::UsedMemoryBytes()) / MEGABYTE,
              Device::MemoryMegabytes());
}

}  // namespace quillby::game
