#include "engine/log_messages.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <deque>
#include <memory>
#include <thread>
#include <vector>

#include "base/log.h"
#include "engine/application.h"

namespace quillby::engine {
namespace {

constexpr int MAX_FRAMES = 16;
// The capture itself: the listener, the log's own calls and this file's.
constexpr int SKIPPED_FRAMES = 4;

thread_local int exceptionReports = 0;

// "program(_ZN7quillby4Game3RunEv+0x1f) [0x4f2a]" becomes "quillby::Game::Run() +0x1f".
std::string Readable(std::string_view frame) {
    const std::size_t open = frame.find('('), plus = frame.find('+', open), close = frame.find(')', open);
    if (open == std::string_view::npos || plus == std::string_view::npos || close == std::string_view::npos ||
        plus == open + 1) {
        return std::string(frame);
    }
    const std::string mangled(frame.substr(open + 1, plus - open - 1));
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    return fmt::format("{} {}", status == 0 ? name.get() : mangled, frame.substr(plus, close - plus));
}

std::string StackTrace() {
    void* frames[MAX_FRAMES];
    const int count = backtrace(frames, MAX_FRAMES);
    const std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), std::free);
    std::string trace;
    for (int i = SKIPPED_FRAMES; symbols && i < count; ++i) trace += Readable(symbols.get()[i]) + "\n";
    return trace;
}

LogKind KindOf(LogLevel level) {
    if (level == LogLevel::Info) return LogKind::Log;
    if (level == LogLevel::Warning) return LogKind::Warning;
    return exceptionReports > 0 ? LogKind::Exception : LogKind::Error;
}

// The application starts it, so that what is said before the first listener joins waits for it.
class MainThreadLog {
public:
    // The first messages that no listener heard: the launch's, such as a save found damaged.
    static constexpr std::size_t MAX_UNHEARD = 200;

    Signal<const LogMessage&> received;
    bool isAsked = false;
    std::vector<LogMessage> unheard;

    MainThreadLog()
        : m_mainThread(std::this_thread::get_id()), m_listener([this](LogLevel level, std::string_view text) {
              if (std::this_thread::get_id() == m_mainThread) Hear(level, text);
          }) {}

private:
    void Hear(LogLevel level, std::string_view text) {
        if (!isAsked) {
            if (unheard.size() < MAX_UNHEARD) unheard.push_back({KindOf(level), std::string(text), StackTrace()});
            return;
        }
        m_pending.push_back({KindOf(level), std::string(text), StackTrace()});
        if (m_isHanding) return;
        m_isHanding = true;
        while (!m_pending.empty()) {
            const LogMessage message = std::move(m_pending.front());
            m_pending.pop_front();
            received(message);
        }
        m_isHanding = false;
    }

    std::thread::id m_mainThread;
    std::deque<LogMessage> m_pending;
    bool m_isHanding = false;
    LogListener m_listener;
};

}  // namespace

void LogMessages::Start() {
    Service<MainThreadLog>();
}

Signal<const LogMessage&>& LogMessages::Received() {
    MainThreadLog& log = Service<MainThreadLog>();
    log.isAsked = true;
    return log.received;
}

std::vector<LogMessage> LogMessages::TakeUnheard() {
    return std::exchange(Service<MainThreadLog>().unheard, {});
}

LogMessages::ExceptionReport::ExceptionReport() {
    ++exceptionReports;
}

LogMessages::ExceptionReport::~ExceptionReport() {
    --exceptionReports;
}

}  // namespace quillby::engine
