#include "engine/log_messages.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <deque>
#include <memory>
#include <thread>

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

class MainThreadLog {
public:
    Signal<const LogMessage&> received;
    LogKind filter = LogKind::Exception;

    MainThreadLog()
        : m_mainThread(std::this_thread::get_id()), m_listener([this](LogLevel level, std::string_view text) {
              if (std::this_thread::get_id() == m_mainThread) Hear(level, text);
          }) {}

private:
    void Hear(LogLevel level, std::string_view text) {
        const LogKind kind = KindOf(level);
        if (kind != LogKind::Exception && kind > filter) return;
        m_pending.push_back({kind, std::string(text), StackTrace()});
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

Signal<const LogMessage&>& LogMessages::Received() {
    return Service<MainThreadLog>().received;
}

LogKind LogMessages::Filter() {
    return Service<MainThreadLog>().filter;
}

void LogMessages::SetFilter(LogKind last) {
    Service<MainThreadLog>().filter = last;
}

LogMessages::ExceptionReport::ExceptionReport() {
    ++exceptionReports;
}

LogMessages::ExceptionReport::~ExceptionReport() {
    --exceptionReports;
}

}  // namespace quillby::engine
