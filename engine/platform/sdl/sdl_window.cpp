#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <future>
#include <stdexcept>
#include <thread>

#include "base/log.h"
#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/platform/draw_schedule.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl/sdl_keys.h"
#include "engine/platform/window.h"
#include "engine/render/graphics.h"
#include "engine/scene/frame_time.h"

namespace quillby::engine {
namespace {

using namespace std::chrono_literals;

constexpr int MIN_WIDTH = 640;
constexpr int MIN_HEIGHT = 360;
// How long after the player's last event a window that the display cannot pace counts its screen as still.
constexpr auto STILL_AFTER = 2s;

class Video {
public:
    explicit Video(bool offscreen) {
        if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        // SDL falls back on a driver that shows nothing, which only someone who asked for it can want.
        if (started && (offscreen || !ShowsNothing() || std::getenv("SDL_VIDEODRIVER"))) return;
        if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("No display was found. The game needs a graphical session (X11 or Wayland).");
    }
    Video(const Video&) = delete;
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

private:
    static bool ShowsNothing() {
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        return driver == "offscreen" || driver == "dummy";
    }
};

// A window, shown or not, with its drawing context.
class Surface {
public:
    Surface(const WindowOptions& options, bool offscreen) : m_video(offscreen) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);

        const Uint32 flags = offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        m_window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, SDL_WINDOW_OPENGL | flags));
        if (m_window) m_context.reset(SDL_GL_CreateContext(m_window.get()));
        if (!m_context) throw std::runtime_error(std::string("The game needs OpenGL ES 3.0: ") + SDL_GetError());
    }

    SDL_Window* Get() const { return m_window.get(); }

    // A context is drawn with on one thread at a time: the one that made it lets go of it, and the one that draws
    // takes it up.
    void LetGo() const { SDL_GL_MakeCurrent(m_window.get(), nullptr); }
    void TakeUp() const {
        if (SDL_GL_MakeCurrent(m_window.get(), m_context.get()) != 0)
            throw std::runtime_error(std::string("The game needs OpenGL ES 3.0: ") + SDL_GetError());
    }

private:
    Video m_video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> m_window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> m_context{nullptr, SDL_GL_DeleteContext};
};

class DesktopWindow : public Object {
public:
    bool IsOpen() const { return m_surface != nullptr || m_opening.valid(); }

    // Most of the time a window takes to open goes to loading the graphics driver, which needs nothing of the game:
    // a thread of its own opens it, and until it is there the screen has the size asked for. Nothing else here
    // touches the display or the driver before then, and what needs the context waits for it.
    void StartOpening(const WindowOptions& options) {
        if (IsOpen() || SDL_WasInit(SDL_INIT_VIDEO))
            throw std::logic_error("The window must be opened once, before any drawing");
        m_verticalSync = options.verticalSync;
        Screen::SetSize(options.width, options.height);
        std::promise<std::shared_ptr<Surface>> opened;
        m_opening = opened.get_future();
        m_opener = std::jthread([options, opened = std::move(opened)]() mutable {
            try {
                auto surface = std::make_shared<Surface>(options, false);
                surface->LetGo();
                opened.set_value(std::move(surface));
            } catch (...) {
                opened.set_exception(std::current_exception());
            }
            WakeMainThread();
        });
        OnFrame(FramePhase::Input).Add(this, &DesktopWindow::PollEvents);
        OnFrame(FramePhase::Render).Add(this, &DesktopWindow::Show);
    }

    // Throws what opening it did.
    Surface& Opened() {
        if (!m_opening.valid()) {
            if (!m_surface) throw std::logic_error("The window did not open");
            return *m_surface;
        }
        const std::shared_ptr<Surface> surface = m_opening.get();
        surface->TakeUp();
        m_surface = surface;
        SDL_SetWindowMinimumSize(m_surface->Get(), MIN_WIDTH, MIN_HEIGHT);
        UpdateSwapInterval();
        m_lastEvent = std::chrono::steady_clock::now();
        ReadSize();
        return *m_surface;
    }

    void Resize(int width, int height) {
        if (!IsOpen()) return Screen::SetSize(width, height);
        SDL_Window* const window = Opened().Get();
        SDL_SetWindowSize(window, std::max(RoundToInt(float(width) / m_pixelsPerPoint.x), 1),
                          std::max(RoundToInt(float(height) / m_pixelsPerPoint.y), 1));
        ReadSize();
    }

    void SetPaced(bool isPaced) {
        if (isPaced == m_isPaced) return;
        m_isPaced = isPaced;
        if (m_surface) UpdateSwapInterval();
    }

    bool IsPaced() const { return m_isPaced; }

    std::shared_ptr<void> Context() {
        if (IsOpen()) {
            Opened();
            return m_surface;
        }
        // Starting a driver is slow and unloading one leaks, so this context serves every application of the process.
        static Surface* const offscreen = new Surface({.width = 16, .height = 16}, true);
        return {offscreen, [](void*) {}};
    }

private:
    // A driver without vertical sync, such as a software one on a virtual display, refuses the interval or reports
    // none; the game then keeps the pace itself.
    void UpdateSwapInterval() {
        const bool wantsSync = m_verticalSync && m_isPaced;
        m_isDisplayPaced = SDL_GL_SetSwapInterval(wantsSync ? 1 : 0) == 0 && wantsSync && SDL_GL_GetSwapInterval() != 0;
        if (wantsSync && !m_isDisplayPaced && !std::exchange(m_isPaceKeptHere, true))
            Log::Info("The display does not pace the window: the game keeps the pace");
    }

    void ReadSize() {
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(m_surface->Get(), &width, &height);
        Screen::SetSize(width, height);
        SDL_GetWindowSize(m_surface->Get(), &width, &height);
        m_pixelsPerPoint = Screen::Size() / Vec2(std::max(width, 1), std::max(height, 1));
    }

    // Until the window is there, frames go on without it, reading no events and drawing nothing, so that the game
    // moves on meanwhile. A window that cannot open ends the game.
    bool TakeUpIfOpened() {
        if (!m_opening.valid()) return m_surface != nullptr;
        if (m_opening.wait_for(0s) != std::future_status::ready) return false;
        try {
            Opened();
        } catch (const std::exception& error) {
            Log::Error("{}", error.what());
            Application::Quit(1);
        }
        return m_surface != nullptr;
    }

    void PollEvents() {
        if (!TakeUpIfOpened()) return;
        SDL_Event event;
        bool hadEvents = false;
        while (SDL_PollEvent(&event)) {
            Handle(event);
            hadEvents = true;
        }
        if (hadEvents) m_lastEvent = std::chrono::steady_clock::now();
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return Application::Quit();
            case SDL_APP_LOWMEMORY: return Application::Current().ReportLowMemory();
            case SDL_WINDOWEVENT: return HandleWindow(event.window);
            case SDL_MOUSEMOTION: return FeedMouse(TouchPhase::Moved, event.motion.x, event.motion.y);
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: return HandleButton(event.button);
            case SDL_MOUSEWHEEL: return Input::FeedScroll({event.wheel.preciseX, event.wheel.preciseY});
            case SDL_FINGERDOWN: return FeedFinger(TouchPhase::Began, event.tfinger);
            case SDL_FINGERMOTION: return FeedFinger(TouchPhase::Moved, event.tfinger);
            case SDL_FINGERUP: return FeedFinger(TouchPhase::Ended, event.tfinger);
            case SDL_KEYDOWN:
            case SDL_KEYUP: return HandleKey(event.key);
            case SDL_TEXTINPUT: return Input::FeedText(event.text.text);
            default: return;
        }
    }

    void HandleWindow(const SDL_WindowEvent& event) {
        Application& application = Application::Current();
        switch (event.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED: return ReadSize();
            case SDL_WINDOWEVENT_FOCUS_GAINED: return application.SetFocus(true);
            case SDL_WINDOWEVENT_FOCUS_LOST: Input::FeedReleaseAll(); return application.SetFocus(false);
            case SDL_WINDOWEVENT_MINIMIZED: return application.SetPaused(true);
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED: return application.SetPaused(false);
            default: return;
        }
    }

    void HandleButton(const SDL_MouseButtonEvent& event) const {
        const bool isDown = event.state == SDL_PRESSED;
        if (event.button == SDL_BUTTON_LEFT)
            FeedMouse(isDown ? TouchPhase::Began : TouchPhase::Ended, event.x, event.y);
        if (event.button == SDL_BUTTON_RIGHT) Input::FeedKey(Key::MouseRight, isDown);
        if (event.button == SDL_BUTTON_MIDDLE) Input::FeedKey(Key::MouseMiddle, isDown);
    }

    void HandleKey(const SDL_KeyboardEvent& event) const {
        const Key key = KeyFromSdl(event.keysym.sym);
        const bool isDown = event.state == SDL_PRESSED;
        if (isDown && (key == Key::F11 || (key == Key::Enter && (event.keysym.mod & KMOD_ALT)))) {
            const bool isFullScreen = SDL_GetWindowFlags(m_surface->Get()) & SDL_WINDOW_FULLSCREEN;
            if (!event.repeat)
                SDL_SetWindowFullscreen(m_surface->Get(), isFullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (key != Key::None) {
            Input::FeedKey(key, isDown);
        }
    }

    void FeedMouse(TouchPhase phase, int x, int y) const {
        const Vec2 fromTop = Vec2(x + 0.5f, y + 0.5f) * m_pixelsPerPoint;
        Input::FeedTouch(Touch::MOUSE_ID, phase, {fromTop.x, Screen::Size().y - fromTop.y});
    }

    static void FeedFinger(TouchPhase phase, const SDL_TouchFingerEvent& event) {
        if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
        Input::FeedTouch(int(event.fingerId & INT_MAX), phase, Vec2(event.x, 1 - event.y) * Screen::Size());
    }

    void Show() {
        if (!TakeUpIfOpened()) return HoldUntilNews();
        if (Application::Current().IsPaused()) return std::this_thread::sleep_for(50ms);
        const auto began = std::chrono::steady_clock::now();
        if (IsDrawDue(began)) {
            const std::clock_t processor = std::clock();
            Graphics::RenderFrame();
            SDL_GL_SwapWindow(m_surface->Get());
            const auto spent = std::chrono::duration<double>(double(std::clock() - processor) / CLOCKS_PER_SEC);
            m_schedule.Drawn(began, std::chrono::steady_clock::now(),
                             std::chrono::duration_cast<std::chrono::steady_clock::duration>(spent));
        }
        // A screen that only waits draws no more than the display shows, whatever the target. Where the display does
        // not wait for its refresh, the frames wait for it here; a run on a fixed step with no vertical sync asked for
        // goes as fast as it can.
        if (!m_isPaced) {
            HoldUntilNews();
        } else if (const int target = FrameTime::TargetFrameRate(); target > 0) {
            HoldFor(1'000'000us / target);
        } else if (m_isDisplayPaced) {
            KeepPace();
        } else if (m_verticalSync || !FrameTime::IsFixedStep()) {
            HoldFor(1'000'000us / RefreshRate());
        }
    }

    // A paced window draws every frame, except on a display that cannot pace it while its screen is still: nothing
    // has come from the player for a while, and what moves on it, such as a popup's backdrop, moves on when drawn
    // less often. A slow renderer, such as a software one, then keeps the processor free for the rest of the machine,
    // and the player's next event draws at once. A run on a fixed step draws each of its frames.
    bool IsDrawDue(std::chrono::steady_clock::time_point now) {
        if (m_isPaced && (m_isDisplayPaced || FrameTime::IsFixedStep() || now - m_lastEvent < STILL_AFTER)) return true;
        m_schedule.SetRefresh(1'000'000us / RefreshRate());
        return m_schedule.IsDue(now);
    }

    // Where the driver ignores vertical sync, this keeps the game from spinning. It allows a little more than the
    // display's rate, so that it never holds back a driver that does wait.
    void KeepPace() { HoldFor(900'000us / RefreshRate()); }

    int RefreshRate() const {
        SDL_DisplayMode mode{};
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(m_surface->Get()), &mode);
        return mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    }

    // A screen that only waits goes on as soon as what it waits for may have come, and otherwise after a frame of
    // FAST_FRAME_RATE. Even then frames are a millisecond apart at least, so that a stream of news never spins it.
    void HoldUntilNews() {
        if (WaitForWake(m_lastFrame + 1'000'000us / Window::FAST_FRAME_RATE))
            std::this_thread::sleep_until(m_lastFrame + 1ms);
        m_lastFrame = std::chrono::steady_clock::now();
    }

    void HoldFor(std::chrono::microseconds frame) {
        std::this_thread::sleep_until(m_lastFrame + frame);
        m_lastFrame = std::chrono::steady_clock::now();
    }

    std::shared_ptr<Surface> m_surface;
    std::future<std::shared_ptr<Surface>> m_opening;
    std::jthread m_opener;
    bool m_verticalSync = true;
    bool m_isPaced = true;
    bool m_isDisplayPaced = false;
    bool m_isPaceKeptHere = false;
    std::chrono::steady_clock::time_point m_lastEvent;
    Vec2 m_pixelsPerPoint = Vec2::ONE;
    std::chrono::steady_clock::time_point m_lastFrame;
    DrawSchedule m_schedule{1'000'000us / 60};
};

}  // namespace

void Window::Open(const WindowOptions& options) {
    StartOpening(options);
    Service<DesktopWindow>().Opened();
}

void Window::StartOpening(const WindowOptions& options) {
    Service<DesktopWindow>().StartOpening(options);
}

bool Window::IsOpen() {
    return Service<DesktopWindow>().IsOpen();
}

std::shared_ptr<void> Window::RequireContext() {
    return Service<DesktopWindow>().Context();
}

void Window::Resize(int width, int height) {
    Service<DesktopWindow>().Resize(width, height);
}

void Window::SetPaced(bool isPaced) {
    Service<DesktopWindow>().SetPaced(isPaced);
}

bool Window::IsPaced() {
    return Service<DesktopWindow>().IsPaced();
}

std::string Window::ClipboardText() {
    if (!IsOpen()) return {};
    Service<DesktopWindow>().Opened();
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Window::ShowMessageBox(const std::string& title, const std::string& message) {
    // A run that asked for no display has none; without one the box cannot open, and says so at once.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER");
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")) {
        return;
    }
    // The desktop's box is drawn by a process of its own, which ends without a word when its connection to the
    // display breaks; a box that the player did not close opens again, a few times at most.
    constexpr int ATTEMPTS = 3;
    for (int attempt = 1; attempt <= ATTEMPTS; ++attempt) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0) return;
        if (attempt < ATTEMPTS) Log::Warning("No message box ({} of {}): {}", attempt, ATTEMPTS, SDL_GetError());
    }
    Log::Error("No message box: {}", SDL_GetError());
}

}  // namespace quillby::engine
