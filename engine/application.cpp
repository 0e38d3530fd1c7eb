/*
 * Runs the single application: it makes the base services, steps frames until Quit has set an exit
 * code, and ends the services in its destructor. A frame runs the listeners of its phases in a
 * fixed order, with components started and destroyed between them. Other threads hand in work
 * through PostToMainThread, which a frame takes up near its beginning, and the wake flag cuts a
 * WaitForWake short.
 */
#include "engine/application.h"

#include <condition_variable>
#include <mutex>
#include <stdexcept>

#include "engine/assets/asset_store.h"
#include "engine/input/input_state.h"
#include "engine/log_messages.h"
#include "engine/platform/device.h"
#include "engine/scene/frame_clock.h"
#include "engine/scene/world.h"

namespace quillby::engine {
namespace {

Application* current = nullptr;
int runNumber = 0;

std::mutex postedMutex;
std::vector<std::function<void()>> postedCalls;

std::mutex wakeMutex;
std::condition_variable wakeChanged;
bool isWoken = false;

// Swaps the list out under the lock, so the calls run without it and may post more, which wait for
// the next frame.
std::vector<std::function<void()>> TakePostedCalls() {
    const std::scoped_lock lock(postedMutex);
    return std::exchange(postedCalls, {});
}

}  // namespace

Application::Application(ApplicationOptions options) : m_options(std::move(options)) {
    if (current) throw std::logic_error("There is an application already");
    current = this;
    ++runNumber;
    // Made first so that they end last.
    Service<FrameClock>();
    Service<World>();
    Service<AssetStore>();
    LogMessages::Start();
}

Application::~Application() {
    m_isQuitting = true;
    Service<World>().NotifyQuit();
    Service<World>().DestroyEverything();
    Service<AssetStore>().Clear();
    m_endOfFrameCalls.clear();
    // The last end added runs first. Each is popped before it is called, so the loop also picks up
    // an end added meanwhile. Current() keeps working until all have run.
    while (!m_serviceEnds.empty()) {
        detail::FreeBuriedObjects();
        const std::function<void()> endService = std::move(m_serviceEnds.back());
        m_serviceEnds.pop_back();
        endService();
    }
    // Drops the calls still waiting, so that a later application does not run them.
    TakePostedCalls();
    current = nullptr;
}

Application& Application::Current() {
    if (!current) throw std::logic_error("The engine was used without an application");
    return *current;
}

bool Application::IsRunning() {
    return current != nullptr;
}

bool Application::IsQuitting() {
    return current && current->m_isQuitting;
}

int Application::RunNumber() {
    return runNumber;
}

// The present frame still runs to its end before Run returns.
void Application::Quit(int exitCode) {
    Current().m_exitCode = exitCode;
}

int Application::Run() {
    while (!m_exitCode) StepFrame();
    return *m_exitCode;
}

void Application::StepFrame() {
    World& world = Service<World>();
    Service<FrameClock>().BeginFrame();
    for (const auto& call : TakePostedCalls()) Guarded(call);
    world.AdvanceLoads();

    RunPhase(FramePhase::Input);
    Service<InputState>().BeginFrame();
    for (FramePhase phase : {FramePhase::Events, FramePhase::Update, FramePhase::Animation, FramePhase::LateUpdate,
                             FramePhase::Particles}) {
        // Comes before each phase, so that components made in the one before are started by the
        // time its listeners run.
        world.StartComponents();
        RunPhase(phase);
    }
    // What is due goes before layout and rendering, so that neither phase deals with it.
    world.DestroyDue();
    for (FramePhase phase : {FramePhase::Layout, FramePhase::Render}) {
        world.StartComponents();
        RunPhase(phase);
    }
    RunPhase(FramePhase::Audio);
    // The list is taken out first: a call that uses AtEndOfFrame again is put off to the next
    // frame and does not grow the list being walked.
    for (const Callback<>& call : std::exchange(m_endOfFrameCalls, {})) Guarded(call);
    RunPhase(FramePhase::EndOfFrame);
    world.DestroyDue();
    detail::FreeBuriedObjects();
    // A scene leaves its peak behind in the allocator; without this, the largest one shown would set the size for good.
    if (world.TakeSceneUnloaded()) Device::ReleaseFreedMemory();
}

void Application::RunPhase(FramePhase phase) {
    OnFrame(phase).ForEach([](const Callback<>& listener) { Guarded(listener); });
}

void Application::SetFocus(bool hasFocus) {
    if (std::exchange(m_hasFocus, hasFocus) != hasFocus) Service<World>().NotifyFocus(hasFocus);
}

void Application::SetPaused(bool isPaused) {
    if (std::exchange(m_isPaused, isPaused) != isPaused) Service<World>().NotifyPause(isPaused);
}

void Application::ReportLowMemory() {
    Service<World>().NotifyLowMemory();
}

Signal<>& OnFrame(FramePhase phase) {
    return Application::Current().m_phases[static_cast<size_t>(phase)];
}

void AtEndOfFrame(Callback<> callback) {
    Application::Current().m_endOfFrameCalls.push_back(std::move(callback));
}

void PostToMainThread(std::function<void()> call) {
    {
        const std::scoped_lock lock(postedMutex);
        postedCalls.push_back(std::move(call));
    }
    WakeMainThread();
}

void WakeMainThread() {
    {
        // The flag keeps a wake that comes before the wait begins, which notify_all alone would
        // lose.
        const std::scoped_lock lock(wakeMutex);
        isWoken = true;
    }
    wakeChanged.notify_all();
}

// True if woken, false if the time ran out. Taking the flag resets it, so several wakes before one
// wait count as one.
bool WaitForWake(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(wakeMutex);
    wakeChanged.wait_until(lock, until, [] { return isWoken; });
    return std::exchange(isWoken, false);
}

}  // namespace quillby::engine
