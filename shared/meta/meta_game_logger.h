#pragma once

#include <string_view>

#include <fmt/format.h>

#include "base/log.h"

namespace quillby::meta {

// Where the model reports to. This base drops everything.
class MetaGameLogger {
public:
    virtual ~MetaGameLogger() = default;

    template <class... Args>
    void Log(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    template <class... Args>
    void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
    }
    template <class... Args>
    void LogError(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
    }

protected:
    virtual void Write(LogLevel, std::string_view) {}
};

// Passes the model's reports on to the program's log.
class ProgramLogger : public MetaGameLogger {
protected:
    void Write(LogLevel level, std::string_view message) override { Log::Write(level, message); }
};

}  // namespace quillby::meta
