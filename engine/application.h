#pragma once

#include <chrono>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/time.h"
#include "engine/scene/callback.h"

namespace quillby::engine {

// The steps of a frame, in order. Scenes change before the first; waiting components start before each one from
// Events to Render; destruction happens before Layout, so that nothing doomed is drawn, and again after the last.
enum class FramePhase {
    Input,       // the window's events come in, and the audio clock is latched
    Events,      // touches become pointer events
    Update,      // the game
    Animation,   // tweens, clips and skeletons
    LateUpdate,  // the game again
    Particles,
    Layout,
    Render,
    Audio,
    EndOfFrame,
};

struct ApplicationOptions {
    // Names the folders under the user's XDG directories.
    std::string name = "quillby";
    // What the content builder made. Empty: "content" beside the program's folder.
    std::filesystem::path contentFolder;
    // Holds the saves and the cache in place of the XDG directories.
    std::filesystem::path dataFolder;
    // Seconds that every frame lasts, whatever the real clock says.
    std::optional<double> fixedStep;
    // Where the wall clock starts under a fixed step; by default at the real time.
    std::optional<DateTime> startTime;
};

// One run of the game: the scenes, the assets, the services and the loop that drives them. There is one at a time,
// and its end takes all of these with it, so that the next starts clean.
class Application {
public:
    explicit Application(ApplicationOptions options = {});
    Application(const Application&) = delete;
    ~Application();

    // Throws when there is none.
    static Application& Current();
    static bool IsRunning();
    // From OnApplicationQuit on.
    static bool IsQuitting();
    // Differs for every application of the process, for statics that must start afresh with each.
    static int RunNumber();
    // Ends Run after this frame.
    static void Quit(int exitCode = 0);

    const ApplicationOptions& Options() const { return m_options; }
    // Steps frames until Quit, and returns its exit code.
    int Run();
    void StepFrame();
    bool IsQuitRequested() const { return m_exitCode.has_value(); }

    // What the window or a test reports; each change reaches the components' hooks.
    void SetFocus(bool hasFocus);
    void SetPaused(bool isPaused);
    void ReportLowMemory();
    bool HasFocus() const { return m_hasFocus; }
    bool IsPaused() const { return m_isPaused; }

private:
    template <class T>
    friend T& Service();
    friend Signal<>& OnFrame(FramePhase phase);
    friend void AtEndOfFrame(Callback<> callback);

    static constexpr size_t PHASE_COUNT = static_cast<size_t>(FramePhase::EndOfFrame) + 1;

    void RunPhase(FramePhase phase);

    ApplicationOptions m_options;
    std::array<Signal<>, PHASE_COUNT> m_phases;
    std::vector<Callback<>> m_endOfFrameCalls;
    std::vector<std::function<void()>> m_serviceEnds;
    std::optional<int> m_exitCode;
    bool m_hasFocus = true;
    bool m_isPaused = false;
    bool m_isQuitting = false;
};

// Fired once a frame. What one listener throws is logged and the others still run.
Signal<>& OnFrame(FramePhase phase);
// Calls once, after this frame has been drawn.
void AtEndOfFrame(Callback<> callback);
// Calls at the start of the next frame. This alone may be called from any thread.
void PostToMainThread(std::function<void()> call);
// Tells the main thread that something it polls for has come, such as a web request's answer, so that a wait between
// frames ends at once, or the next one does not begin. Any thread may call it.
void WakeMainThread();
// Waits until the time, or until woken, and tells whether it was woken. What woke it is used up.
bool WaitForWake(std::chrono::steady_clock::time_point until);

namespace detail {
template <class T>
inline T* serviceInstance = nullptr;
}

// The application's one T, made on first use: the place for state that would otherwise be static. Services end in
// reverse order, after the last scene object and asset.
template <class T>
T& Service() {
    T*& instance = detail::serviceInstance<T>;
    if (!instance) {
        Application& application = Application::Current();
        instance = new T();
        application.m_serviceEnds.push_back([] {
            delete detail::serviceInstance<T>;
            detail::serviceInstance<T> = nullptr;
        });
    }
    return *instance;
}

// Null if nothing has asked for it yet.
template <class T>
T* FindService() {
    return detail::serviceInstance<T>;
}

}  // namespace quillby::engine
