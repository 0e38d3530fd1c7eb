#include "game/services/os_manager.h"

#include "engine/input/input.h"
#include "engine/log_messages.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"
#include "game/services/crash_report_attachments.h"

namespace quillby::game {

COMPONENT(OSManager);

void OSManager::OnAwake() {
    // A player's build keeps only what goes wrong.
    if (const BuildInfo* build = BuildInfo::Get(); !build || !build->cheats) LogMessages::SetFilter(LogKind::Error);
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
    FrameTime::SetTargetFrameRate(TARGET_FRAME_RATE);
    Screen::SetSleepTimeout(SCREEN_SLEEP_SECONDS);
    Input::SetMultiTouchEnabled(m_wasMultiTouchEnabled);
    const Rect area = Screen::SafeArea();
    Log::Info("Screen safe area: (x: {}, y: {}, width: {}, height: {})", area.x, area.y, area.width, area.height);
}

void OSManager::OnApplicationPause(bool isPaused) {
    Log::Info("Application paused: {}", isPaused);
    m_wasMultiTouchEnabled = Input::IsMultiTouchEnabled();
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

// The game has no collector of its own: the allocator's heap stands in for it, and what it keeps freed is what
// collecting gives back.
void OSManager::LogMemoryUsage() {
    const auto megabytes = [](int64_t bytes) { return static_cast<double>(bytes) / (1 << 20); };
    Log::Info("{:.1f} heap: {:.1f} gc: {:.1f}", megabytes(Device::AllocatedBytes()), megabytes(Device::HeapBytes()),
              megabytes(Device::HeapFreeBytes()));
    Log::Info("Profiler total memory: {:.1f}/{}, reserved: {:.1f}", megabytes(Device::UsedMemoryBytes()),
              Device::MemoryMegabytes(), megabytes(Device::ReservedMemoryBytes()));
    Log::Info("Profiler total GPU memory: {:.1f}/{}", megabytes(Graphics::TextureBytes()), Graphics::MemoryMegabytes());
}

}  // namespace quillby::game
