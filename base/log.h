#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace quillby {

enum class LogLevel { Info, Warning, Error };

// The program's log, usable from any thread. Messages at or above the console level go to standard error, and every
// message goes to the listeners.
//
//     Log::Error("Failed to load save file: {}", error.what());
class Log {
public:
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Info, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Warning, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Format(LogLevel::Error, format, fmt::make_format_args(args...));
    }

    static void Write(LogLevel level, std::string_view message);

    // Starts as Error, or as QUILLBY_LOG says ("info", "warning").
    static void SetConsoleLevel(LogLevel level);
    // Errors logged since the program started.
    static int ErrorCount();

private:
    static void Format(LogLevel level, fmt::string_view format, fmt::format_args args);
};

// Hears every message while it lives, on the thread that logs it, one message at a time.
class LogListener {
public:
    using Handler = std::function<void(LogLevel, std::string_view)>;

    explicit LogListener(Handler handler);
    ~LogListener();
    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

private:
    friend class Log;
    Handler m_handler;
};

}  // namespace quillby
