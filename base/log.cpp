#include "base/log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace quillby {
namespace {

LogLevel LevelFromEnvironment() {
    const char* setting = std::getenv("QUILLBY_LOG");
    const std::string_view name = setting ? setting : "";
    if (name == "info") return LogLevel::Info;
    return name == "warning" ? LogLevel::Warning : LogLevel::Error;
}

struct LogState {
    std::recursive_mutex mutex;  // A listener may log.
    std::vector<LogListener*> listeners;
    std::atomic<LogLevel> consoleLevel = LevelFromEnvironment();
    std::atomic<int> errorCount = 0;
};

// Never destroyed, so that destructors of other statics can log.
LogState& State() {
    static LogState& state = *new LogState();
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    constexpr const char* LABELS[] = {"info", "warning", "error"};
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (level == LogLevel::Error) ++state.errorCount;
    if (level >= state.consoleLevel) {
        std::fputs(fmt::format("{}: {}\n", LABELS[static_cast<int>(level)], message).c_str(), stderr);
    }
    for (size_t index = 0; index < state.listeners.size(); ++index) state.listeners[index]->m_handler(level, message);
}

void Log::Format(LogLevel level, fmt::string_view format, fmt::format_args args) {
    Write(level, fmt::vformat(format, args));
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}

int Log::ErrorCount() {
    return State().errorCount;
}

LogListener::LogListener(Handler handler) : m_handler(std::move(handler)) {
    const std::lock_guard lock(State().mutex);
    State().listeners.push_back(this);
}

LogListener::~LogListener() {
    const std::lock_guard lock(State().mutex);
    std::erase(State().listeners, this);
}

}  // namespace quillby
